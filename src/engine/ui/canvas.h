#pragma once
// The interface canvas: widgets are laid out in reference pixels on a canvas 1080 reference pixels
// tall, as wide as the screen's aspect ratio makes it, and scaled to the screen by its height.
// Matching height keeps every widget the same size relative to the screen's height on every phone;
// a wider screen gets more room at the sides, where widgets anchored to the edges follow it.

#include <glm/vec2.hpp>

namespace sky {

// The canvas the interface is authored for.
inline constexpr glm::vec2 kReferenceCanvas{1920.0f, 1080.0f};

// An axis-aligned rectangle, min bottom-left, max top-right (y up). Used both in reference pixels
// (canvas rects) and in screen pixels (screen rects).
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  // Min edges included, max edges excluded, so two rects that share an edge never both hold a
  // point.
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
  }
  bool operator==(const UiRect&) const = default;
};

// Screen pixels per reference pixel: screen height / 1080 (1 for an empty screen).
float canvas_scale(glm::vec2 screen_size);
// The canvas size in reference pixels for a screen: 1080 tall, screen aspect wide.
glm::vec2 canvas_size(glm::vec2 screen_size);
UiRect canvas_to_screen(const UiRect& canvas_rect, glm::vec2 screen_size);
glm::vec2 screen_to_canvas(glm::vec2 screen_point, glm::vec2 screen_size);

}  // namespace sky
