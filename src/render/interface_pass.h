#pragma once
// The interface over the world: every widget of the draw list in its order (labels, rich text,
// images with their colour and fill, sliders, buttons, drop-downs), then the open drop-down lists
// above everything, gathered into the frame's one batch. The world's screen is in canvas units,
// y up; it is scaled to the picture by height, so the 1920×1080 reference canvas stays anchored
// to the picture's edges, and text sizes (reference pixels) scale with it.

#include <glm/vec2.hpp>

#include "engine/ui/canvas.h"
#include "render/frame_renderer.h"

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

class TextPainter;
class UiBatch;

class InterfacePass {
 public:
  InterfacePass(TextPainter& text, UiBatch& batch) : text_(text), batch_(batch) {}

  // Gathers the world's widgets for a picture of `picture` pixels; the caller flushes.
  void gather(const sky::World& world, glm::ivec2 picture);

 private:
  PictureRect to_picture(const sky::UiRect& screen) const;
  void fill(const PictureRect& r, glm::vec4 colour);
  void label(const sky::Label& label, const PictureRect& r);
  void rich_label(const sky::RichLabel& label, const PictureRect& r);
  void image(const sky::Image& image, const PictureRect& r);
  void slider(const sky::Slider& slider, const PictureRect& r);
  void button(const sky::Button& button, const PictureRect& r);
  void dropdown(const sky::Dropdown& dropdown, const PictureRect& r);
  void dropdown_list(const sky::Dropdown& dropdown);

  TextPainter& text_;
  UiBatch& batch_;
  float scale_ = 1.0f;  // picture pixels per world screen unit
  float picture_height_ = 0.0f;
  float reference_ = 1.0f;  // picture pixels per reference pixel
};

}  // namespace skylance_render
