#pragma once
// The desktop window the game is drawn in: an SDL2 window with an OpenGL ES 3.0 context (a depth
// buffer of 24 bits, multisampling where the display offers it), presented with vsync where the
// display offers that. SDL's video must be initialised for its whole life.

#include <SDL.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace skylance_desktop {

class GlWindow {
 public:
  // Nothing, and the reason in `error`, when no window or no OpenGL ES 3.0 context can be had.
  static std::unique_ptr<GlWindow> open(const char* title, int width, int height, bool fullscreen,
                                        std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  // The drawable's size in pixels (larger than the window's on a high-density screen).
  glm::ivec2 picture() const;
  // Makes the window's context current (after another context, an off-screen one, was).
  void make_current() const;
  // Leaves the thread with no current context: EGL refuses to make one of its own current while
  // the window's (GLX) one is.
  void release_current() const;
  // Shows the frame drawn; waits for the display's refresh when vsync() is on.
  void swap() const { SDL_GL_SwapWindow(window_); }
  // True when the display offered a swap interval of one refresh.
  bool vsync() const { return vsync_; }
  // Samples a pixel of the window's framebuffer (0 when not multisampled).
  int samples() const { return samples_; }
  // The frame drawn so far (before swap()), RGBA, rows from the top.
  std::vector<uint8_t> read_rgba() const;

 private:
  GlWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
  int samples_ = 0;
};

}  // namespace skylance_desktop
