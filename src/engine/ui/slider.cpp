/*
 * Press and drag share one path: value_at turns the pointer's x into a value, and set_value
 * constrains it, drops repeats and announces the rest.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object_world.h"
#include "engine/ui/value_binding.h"

namespace sky {

void Slider::reflect(Fields& f) {
  f("value", value);
  f("min_value", min_value);
  f("max_value", max_value);
  f("whole_numbers", whole_numbers);
  f("interactable", interactable);
  f("on_value_changed", on_value_changed);
  f.op("set_value", &Slider::set_value);
}

float Slider::constrain(float v) const {
  // Either end may be the larger one.
  const float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  // NaN would pass through clamp and never compare equal to the stored value.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return whole_numbers ? std::round(v) : v;
}

void Slider::set_value(float v) {
  v = constrain(v);
  if (v == value) return;
  value = v;
  invoke_all_with_value(on_value_changed, value, log());
  listeners.call(value);
}

float Slider::normalized_value() const {
  const float range = max_value - min_value;
  // Reversed ends work too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
  return range == 0.0f ? 0.0f : std::clamp((value - min_value) / range, 0.0f, 1.0f);
}

float Slider::value_at(glm::vec2 screen) const {
  const auto rect = screen_rect();
  const float width = rect ? rect->size().x : 0.0f;
  // A missing or zero-width rect gives t = 0, hence min_value. On a rect from x 100 to 300, 150
  // gives 0.25.
  const float t = width > 0.0f ? std::clamp((screen.x - rect->min.x) / width, 0.0f, 1.0f) : 0.0f;
  return constrain(min_value + t * (max_value - min_value));
}

void Slider::on_pointer_down(const PointerEvent& e) {
  if (interactable) set_value(value_at(e.position));
}

void Slider::on_pointer_drag(const PointerEvent& e) {
  if (interactable) set_value(value_at(e.position));
}

}  // namespace sky
