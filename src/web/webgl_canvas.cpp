/*
 * Creates a WebGL 2 context on the canvas a selector names, makes it current and sizes the drawing
 * buffer. The selector is kept because each later fit() looks the canvas up by it again.
 */
#include "web/webgl_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace skylance_web {

std::unique_ptr<WebGlCanvas> WebGlCanvas::open(const char* selector, std::string& error) {
  auto c = std::unique_ptr<WebGlCanvas>(new WebGlCanvas());
  c->selector_ = selector;
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 2;
  a.minorVersion = 0;
  a.antialias = EM_TRUE;
  a.depth = EM_TRUE;
  a.stencil = EM_FALSE;
  a.alpha = EM_FALSE;  // the page behind never shows through the game
  a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  c->context_ = emscripten_webgl_create_context(selector, &a);
  if (c->context_ <= 0) {
    error = "this browser offers no WebGL 2 on the page's canvas (error " +
            std::to_string(c->context_) + "); the game needs WebGL 2";
    // The handle is cleared once its value is in the message: `c` is destroyed on this return, and
    // its destructor would otherwise pass an error code on as a context.
    c->context_ = 0;
    return nullptr;
  }
  emscripten_webgl_make_context_current(c->context_);
  c->fit();
  return c;
}

WebGlCanvas::~WebGlCanvas() {
  if (context_) emscripten_webgl_destroy_context(context_);
}

glm::ivec2 WebGlCanvas::fit() {
  double w = 0.0, h = 0.0;
  emscripten_get_element_css_size(selector_.c_str(), &w, &h);
  css_ = {static_cast<float>(std::max(w, 1.0)), static_cast<float>(std::max(h, 1.0))};
  const double ratio = emscripten_get_device_pixel_ratio();
  // Rounded to whole pixels and at least 1: 390.5 CSS pixels at ratio 3 give 1171.5, so 1172.
  const glm::ivec2 wanted{std::max(1, static_cast<int>(std::lround(w * ratio))),
                          std::max(1, static_cast<int>(std::lround(h * ratio)))};
  glm::ivec2 now{0};
  emscripten_get_canvas_element_size(selector_.c_str(), &now.x, &now.y);
  // Setting a canvas's size clears its drawing buffer even when the size is unchanged, hence the
  // comparison first.
  if (now != wanted) emscripten_set_canvas_element_size(selector_.c_str(), wanted.x, wanted.y);
  picture_ = wanted;
  return picture_;
}

}  // namespace skylance_web
