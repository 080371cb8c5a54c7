#pragma once
// The rectangle of an interface object, laid out in reference pixels (see canvas.h).
//
// The anchors pick a region of the parent rect (fractions 0..1; the parent is the nearest ancestor
// with a RectTransform, or the whole canvas). With both anchors equal the widget has `size` and its
// pivot sits `position` reference pixels from the anchor point. With anchors apart the widget
// stretches with the region: its size is the region's size plus `size` (so size 0 fills it), and
// the pivot sits `position` from the point of the region the pivot names. The pivot is a fraction
// of the widget's own rect (0.5, 0.5 is its centre). The object's 3D transform plays no part.

#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"

namespace sky {

class RectTransform : public Component {
  SKY_COMPONENT(RectTransform)
 public:
  glm::vec2 anchor_min{0.5f, 0.5f};
  glm::vec2 anchor_max{0.5f, 0.5f};
  glm::vec2 position{0.0f};  // reference pixels from the anchor point to the pivot
  glm::vec2 size{100.0f};    // reference pixels (added to the anchored region when stretched)
  glm::vec2 pivot{0.5f, 0.5f};

  void reflect(Fields& f) override;

  // In reference pixels, origin at the canvas's bottom-left corner.
  UiRect canvas_rect() const;
  // In screen pixels for the world's current screen size.
  UiRect screen_rect() const;
  bool contains(glm::vec2 screen) const { return screen_rect().contains(screen); }

  // The rect this one is laid out in: the nearest ancestor's RectTransform, or null for the canvas.
  const RectTransform* parent_rect() const;
};

// The screen rect of the RectTransform on a component's object; empty when it has none.
std::optional<UiRect> screen_rect_of(const Component& component);
// Whether a screen point lies in the rect of a component's object (false without a RectTransform).
// What a touch-area component's hit_test needs; see also PointerArea.
bool rect_contains(const Component& component, glm::vec2 screen);

}  // namespace sky
