#pragma once
// One whole picture of a world: the 3D world from its camera, then the interface on top. The
// window and the off-screen snapshot draw through this one class, so both show the same frame.

#include <SDL.h>

#include "render/fonts.h"
#include "render/text_cache.h"
#include "render/widget_painter.h"
#include "render/world_painter.h"

namespace skylance_render {

class FramePainter {
 public:
  // Throws std::runtime_error when the font cannot be opened.
  explicit FramePainter(SDL_Renderer* renderer)
      : renderer_(renderer), text_(renderer, fonts_), widgets_(renderer, text_) {}

  void paint(const sky::World& world, glm::vec2 picture);
  // Ends the frame's text use; call after any overlay drawn with widgets().
  void end_frame() { text_.end_frame(); }

  WidgetPainter& widgets() { return widgets_; }
  const WorldPainter& world_painter() const { return world_; }

 private:
  SDL_Renderer* renderer_;
  Fonts fonts_;
  TextCache text_;
  WorldPainter world_;
  WidgetPainter widgets_;
};

}  // namespace skylance_render
