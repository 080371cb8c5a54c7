#pragma once
// A pressable control. It clicks when a pointer that pressed it is released over it while it is
// interactable: its bindings run (in order), then its run-time listeners. A release elsewhere does
// nothing. A non-interactable button still takes presses (so nothing behind it reacts) but never
// clicks.

#include <vector>

#include "engine/core/binding.h"
#include "engine/ui/listeners.h"
#include "engine/ui/widget.h"

namespace sky {

class Button : public Widget {
  SKY_COMPONENT(Button)
 public:
  bool interactable = true;
  std::vector<Binding> on_click;
  Listeners<> listeners;  // run-time callbacks, after the bindings

  // Clicks as a release over the button does (scripted input, keyboard). False, doing nothing,
  // when the button is not interactable or not active and enabled.
  bool click();
  // Some pointer that pressed the button has not been released yet.
  bool pressed() const { return pressed_ > 0; }

  void reflect(Fields& f) override;
  bool hit_test(glm::vec2 screen) const override { return over(screen); }
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;
  void on_enable() override { pressed_ = 0; }
  // Deactivation drops the button's pointers without a release.
  void on_disable() override { pressed_ = 0; }

 private:
  int pressed_ = 0;  // pointers holding it
};

}  // namespace sky
