#include "game/player/SimpleTouchPad.h"

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"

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
  place("Ring", origin);
  place("Knob", origin);
}

void SimpleTouchPad::on_pointer_drag(const sky::PointerEvent& e) {
  if (!touched || e.id != pointerID) return;
  const glm::vec2 offset = e.position - origin;
  const float length = glm::length(offset);
  direction = length > 0.0f ? offset / length : glm::vec2(0.0f);
  touched = true;
  place("Knob", e.position);
}

// The direction keeps its last value, so the ship coasts along its last heading while it slows.
void SimpleTouchPad::on_pointer_up(const sky::PointerEvent& e) {
  if (!touched || e.id != pointerID) return;
  touched = false;
  hide_marks();
}

// Hiding the pad ends its press: that finger's drags and release no longer come here. Without
// this the pad would stay owned for good, the ship speeding on and no new finger taking the pad.
void SimpleTouchPad::on_disable() {
  touched = false;
  hide_marks();
}

void SimpleTouchPad::place(std::string_view child, glm::vec2 screen) {
  sky::Object* mark = object().find_child(child);
  const auto* pad_rect = object().get<sky::RectTransform>();
  if (!mark || !pad_rect) return;
  auto* rect = mark->get<sky::RectTransform>();
  if (!rect) return;
  // Anchored at the pad's bottom-left corner, so the offset from it is the mark's position.
  rect->anchor_min = rect->anchor_max = glm::vec2(0.0f);
  rect->position =
      sky::screen_to_canvas(screen, world().screen_size()) - pad_rect->canvas_rect().min;
  mark->set_active(true);
}

void SimpleTouchPad::hide_marks() {
  for (const char* child : {"Ring", "Knob"})
    if (sky::Object* mark = object().find_child(child)) mark->set_active(false);
}

}  // namespace skylance
