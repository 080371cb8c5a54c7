/*
 * Tracks one owning touch by its id; pointerID counts only while touched is true, so a release
 * need not reset it.
 */
#include "game/player/HeldTouchArea.h"

namespace skylance {

void HeldTouchArea::on_pointer_down(const sky::PointerEvent& e) {
  if (touched) return;
  touched = true;
  canFire = true;
  pointerID = e.id;
}

void HeldTouchArea::on_pointer_up(const sky::PointerEvent& e) {
  if (!touched || e.id != pointerID) return;
  canFire = false;
  touched = false;
}

void HeldTouchArea::on_disable() {
  canFire = false;
  touched = false;
}

}  // namespace skylance
