#include "desktop/gl_window.h"

#include <cstring>

#include "desktop/read_pixels.h"
#include "render/gl.h"

namespace skylance_desktop {

namespace {

constexpr int kWantedSamples = 4;

void ask_for_context(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// The current context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
bool software_rasteriser() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader"})
    if (std::strstr(name, cpu)) return true;
  return false;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const char* title, int width, int height, bool fullscreen,
                                         std::string& error) {
  auto w = std::unique_ptr<GlWindow>(new GlWindow());
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS : 0);
  // Full screen opens as large as the desktop too, so that it fills the screen where no window
  // manager is there to make it full screen (a bare X server, a kiosk).
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (SDL_DisplayMode desktop; fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    width = desktop.w;
    height = desktop.h;
    x = y = 0;
  }
  // Multisampled first; a display without multisampled visuals refuses the window or its
  // context, and then gets a plain one. So does a software rasteriser: there four samples a pixel
  // cost the window a sixth of its frame rate (56 against 59 frames a second at 1280x720 under a
  // virtual display), more than the smoother edges are worth in play.
  for (int samples : {kWantedSamples, 0}) {
    ask_for_context(samples);
    w->window_ = SDL_CreateWindow(title, x, y, width, height, flags);
    if (!w->window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ && samples > 0 && software_rasteriser()) {
      SDL_GL_DeleteContext(w->context_);
      w->context_ = nullptr;
      SDL_DestroyWindow(w->window_);
      w->window_ = nullptr;
      continue;
    }
    if (w->context_) break;
    error = std::string("no OpenGL ES 3.0 context for the window: ") + SDL_GetError();
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) return nullptr;
  // The context must really be 3.0 or later: a driver may hand out an older ES context.
  int major = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (major < 3 || !version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
    error = std::string("the window's context is not OpenGL ES 3.0 or later: ") +
            (version ? version : "no version");
    return nullptr;
  }
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &w->samples_);
  w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 GlWindow::picture() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void GlWindow::make_current() const {
  SDL_GL_MakeCurrent(window_, context_);
}

void GlWindow::release_current() const {
  SDL_GL_MakeCurrent(window_, nullptr);
}

std::vector<uint8_t> GlWindow::read_rgba() const {
  const glm::ivec2 size = picture();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return read_rgba_top_down(size.x, size.y);
}

}  // namespace skylance_desktop
