/*
 * Every conversion goes through one height-based factor: a 1170 by 540 screen has scale 0.5 and a
 * 2340 by 1080 canvas, and a zero height never divides.
 */
#include "engine/ui/canvas.h"

namespace sky {

float canvas_scale(glm::vec2 screen_size) {
  return screen_size.y > 0.0f ? screen_size.y / kReferenceCanvas.y : 1.0f;
}

glm::vec2 canvas_size(glm::vec2 screen_size) {
  return screen_size / canvas_scale(screen_size);
}

UiRect canvas_to_screen(const UiRect& r, glm::vec2 screen_size) {
  const float s = canvas_scale(screen_size);
  return {r.min * s, r.max * s};
}

glm::vec2 screen_to_canvas(glm::vec2 p, glm::vec2 screen_size) {
  return p / canvas_scale(screen_size);
}

}  // namespace sky
