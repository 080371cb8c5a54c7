#pragma once
// An OpenGL ES 3.0 context with no display: EGL on Mesa's surfaceless platform (the software
// rasteriser where there is no GPU), drawing into a framebuffer of its own. Pictures and tests
// draw with the same renderer as the window, then read the pixels back.

#include <EGL/egl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/gl.h"

namespace skylance_desktop {

class OffscreenGl {
 public:
  // A current context with a width × height framebuffer (colour and depth, `samples` samples a
  // pixel, 0 for one); nothing and the reason in `error` when EGL or the size is refused.
  static std::unique_ptr<OffscreenGl> open(int width, int height, int samples, std::string& error);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Binds the framebuffer to draw into and sets the viewport to all of it.
  void bind() const;
  // The picture drawn so far, RGBA, rows from the top.
  std::vector<uint8_t> read_rgba() const;
  // The driver's name for the renderer ("llvmpipe ..." on the software rasteriser).
  std::string renderer_name() const;

 private:
  OffscreenGl() = default;
  bool make_framebuffers(int samples, std::string& error);

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  int width_ = 0, height_ = 0;
  GLuint draw_fbo_ = 0, resolve_fbo_ = 0;  // the same one without multisampling
  GLuint colour_ = 0, depth_ = 0, resolved_colour_ = 0;
};

}  // namespace skylance_desktop
