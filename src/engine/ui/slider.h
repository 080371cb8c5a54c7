#pragma once
// A horizontal slider over its object's rect: the left edge is min_value, the right edge
// max_value. Pressing sets the value under the pointer and dragging follows it (the pointer may
// leave the rect; the value stops at the ends). Each change runs the on_value_changed bindings
// (see value_binding.h: a binding with no authored argument gets the new value) and then the
// run-time listeners.

#include <vector>

#include "engine/core/binding.h"
#include "engine/ui/listeners.h"
#include "engine/ui/widget.h"

namespace sky {

class Slider : public Widget {
  SKY_COMPONENT(Slider)
 public:
  // Written directly, the value is neither kept in range nor announced; set_value does both.
  float value = 0.0f;
  float min_value = 0.0f;
  float max_value = 1.0f;
  bool whole_numbers = false;  // values are rounded to whole numbers
  bool interactable = true;
  std::vector<Binding> on_value_changed;
  Listeners<float> listeners;

  // Keeps the value in range (and whole, if so set); announces it only when it changes.
  void set_value(float v);
  void set_value_without_notify(float v) { value = constrain(v); }
  // The value as a fraction 0..1 of the range (0 for an empty range).
  float normalized_value() const;
  // The value a pointer at this screen x would set.
  float value_at(glm::vec2 screen) const;

  void reflect(Fields& f) override;
  void on_create() override { value = constrain(value); }
  bool hit_test(glm::vec2 screen) const override { return over(screen); }
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_drag(const PointerEvent& e) override;

 private:
  float constrain(float v) const;
};

}  // namespace sky
