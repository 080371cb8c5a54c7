#pragma once
// Draws the interface on top of the world: every widget of the draw list in its order (labels,
// rich text, images with their fill and colour, sliders, buttons, drop-downs), then the open
// drop-down lists above everything. The world's screen is in canvas units, y up; the painter
// scales it to the picture by height, so the canvas stays anchored to the window's edges.

#include <SDL.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/canvas.h"
#include "render/text_cache.h"

namespace sky {
class World;
class Label;
class RichLabel;
class Image;
class Slider;
class Button;
class Dropdown;
}  // namespace sky

namespace skylance_render {

class WidgetPainter {
 public:
  WidgetPainter(SDL_Renderer* renderer, TextCache& text) : renderer_(renderer), text_(text) {}

  void paint(const sky::World& world, glm::vec2 picture);

  // Shared with the overlays drawn over the interface. Rects in picture pixels, y down.
  void fill(const SDL_FRect& rect, glm::vec4 colour);
  void text(const SDL_FRect& rect, const std::string& text, glm::vec4 colour, float pixels,
            int align, bool bold = false);

 private:
  SDL_FRect to_picture(const sky::UiRect& screen) const;
  void label(const sky::Label& label, const SDL_FRect& r);
  void rich_label(const sky::RichLabel& label, const SDL_FRect& r);
  void image(const sky::Image& image, const SDL_FRect& r);
  void slider(const sky::Slider& slider, const SDL_FRect& r);
  void button(const sky::Button& button, const SDL_FRect& r);
  void dropdown(const sky::Dropdown& dropdown, const SDL_FRect& r);
  void dropdown_list(const sky::Dropdown& dropdown);

  SDL_Renderer* renderer_;
  TextCache& text_;
  float scale_ = 1.0f;  // picture pixels per world screen unit
  float picture_height_ = 0.0f;
  float reference_ = 1.0f;  // picture pixels per reference pixel
};

}  // namespace skylance_render
