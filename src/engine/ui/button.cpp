/*
 * A release over the rect goes through click(), the same path scripted calls take, so its state
 * check guards both and bindings run before listeners.
 */
#include "engine/ui/button.h"

#include "engine/core/object_world.h"

namespace sky {

void Button::reflect(Fields& f) {
  f("interactable", interactable);
  f("on_click", on_click);
}

bool Button::click() {
  if (!interactable || !is_active_and_enabled()) return false;
  invoke_all(on_click, log());
  listeners.call();
  return true;
}

void Button::on_pointer_down(const PointerEvent&) {
  ++pressed_;
}

void Button::on_pointer_up(const PointerEvent& e) {
  if (pressed_ > 0) --pressed_;
  if (over(e.position)) click();
}

}  // namespace sky
