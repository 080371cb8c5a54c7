#include "game/player/SimpleTouchPad.h"

#include <glm/geometric.hpp>

#include "engine/math/math.h"

namespace skylance {

void SimpleTouchPad::reflect(sky::Fields& f) {
  f("smoothing", smoothing);
  f("origin", origin);
  f("direction", direction);
  f("smoothDirection", smoothDirection);
  f("touched", touched);
  f("pointerID", pointerID);
}

glm::vec2 SimpleTouchPad::GetDirection() {
  smoothDirection = sky::move_towards(smoothDirection, direction, smoothing);
  return smoothDirection;
}

// A second finger on the pad is ignored for as long as the first one holds it.
void SimpleTouchPad::on_pointer_down(const sky::PointerEvent& e) {
  if (touched) return;
  touched = true;
  pointerID = e.id;
  origin = e.position;
}

void SimpleTouchPad::on_pointer_drag(const sky::PointerEvent& e) {
  if (!touched || e.id != pointerID) return;
  const glm::vec2 offset = e.position - origin;
  const float length = glm::length(offset);
  direction = length > 0.0f ? offset / length : glm::vec2(0.0f);
  touched = true;
}

// The direction keeps its last value, so the ship coasts along its last heading while it slows.
void SimpleTouchPad::on_pointer_up(const sky::PointerEvent& e) {
  if (!touched || e.id != pointerID) return;
  touched = false;
}

// Hiding the pad ends its press: that finger's drags and release no longer come here. Without
// this the pad would stay owned for good, the ship speeding on and no new finger taking the pad.
void SimpleTouchPad::on_disable() {
  touched = false;
}

}  // namespace skylance
