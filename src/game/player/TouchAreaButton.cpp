#include "game/player/TouchAreaButton.h"

namespace skylance {

// A second finger is ignored, and lifting it does not stop the fire of the first.
void TouchAreaButton::on_pointer_down(const sky::PointerEvent& e) {
  if (touched) return;
  touched = true;
  canFire = true;
  pointerID = e.id;
}

void TouchAreaButton::on_pointer_up(const sky::PointerEvent& e) {
  if (!touched || e.id != pointerID) return;
  canFire = false;
  touched = false;
}

void TouchAreaButton::on_disable() {
  canFire = false;
  touched = false;
}

}  // namespace skylance
