/*
 * Works out rectangles on demand: canvas_rect recurses through the ancestors' rects up to the
 * canvas, and the screen rect is scaled from that result. No result is stored here, so a changed
 * field or screen size shows in the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object_world.h"

namespace sky {

void RectTransform::reflect(Fields& f) {
  f("anchor_min", anchor_min);
  f("anchor_max", anchor_max);
  f("position", position);
  f("size", size);
  f("pivot", pivot);
}

const RectTransform* RectTransform::parent_rect() const {
  for (Object* p = object().parent().get(); p; p = p->parent().get())
    if (const auto* r = p->get<RectTransform>()) return r;
  return nullptr;
}

UiRect RectTransform::canvas_rect() const {
  const RectTransform* parent = parent_rect();
  const UiRect outer = parent ? parent->canvas_rect()
                              : UiRect{{0.0f, 0.0f}, canvas_size(object_world().screen_size())};
  const glm::vec2 span = outer.size();
  const glm::vec2 region_min = outer.min + anchor_min * span;
  const glm::vec2 region_size = (anchor_max - anchor_min) * span;
  const glm::vec2 own_size = region_size + size;
  // In a parent spanning 0 to 400, anchors 0 and 1, size -20, pivot 0.5 and position 0 give width
  // 380 and a pivot point at 200, so the rect runs from 10 to 390.
  const glm::vec2 pivot_point = region_min + pivot * region_size + position;
  const glm::vec2 min = pivot_point - pivot * own_size;
  return {min, min + own_size};
}

UiRect RectTransform::screen_rect() const {
  return canvas_to_screen(canvas_rect(), object_world().screen_size());
}

std::optional<UiRect> screen_rect_of(const Component& c) {
  const auto* r = c.object().get<RectTransform>();
  if (!r) return std::nullopt;
  return r->screen_rect();
}

bool rect_contains(const Component& c, glm::vec2 screen) {
  const auto* r = c.object().get<RectTransform>();
  return r && r->contains(screen);
}

}  // namespace sky
