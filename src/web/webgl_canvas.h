#pragma once
// The page's canvas and its WebGL 2 context (OpenGL ES 3.0 to the renderer), made through
// emscripten's html5 API: antialiased, with a depth buffer, opaque. The canvas fills the browser's
// viewport from its top-left corner (the page's style sees to that); its drawing buffer is kept at
// the canvas's CSS size times the device's pixel ratio, so a phone's screen is drawn pixel for
// pixel.

#include <emscripten/html5_webgl.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace skylance_web {

class WebGlCanvas {
 public:
  // Nothing, and the reason in `error`, when the browser offers no WebGL 2 on the canvas that
  // `selector` names ("#canvas").
  static std::unique_ptr<WebGlCanvas> open(const char* selector, std::string& error);
  ~WebGlCanvas();
  WebGlCanvas(const WebGlCanvas&) = delete;
  WebGlCanvas& operator=(const WebGlCanvas&) = delete;

  // Sizes the drawing buffer to the canvas's CSS size times the pixel ratio, when it is not so
  // already (a resize, a phone turned); the buffer's size in pixels.
  glm::ivec2 fit();
  // The drawing buffer's size in pixels, as the last fit() left it.
  glm::ivec2 picture() const { return picture_; }
  // The canvas's size in CSS pixels, which pointer and touch positions are given in.
  glm::vec2 css_size() const { return css_; }

 private:
  WebGlCanvas() = default;

  std::string selector_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  glm::ivec2 picture_{0};
  glm::vec2 css_{1.0f};
};

}  // namespace skylance_web
