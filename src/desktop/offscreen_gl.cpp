/*
 * Sets up an OpenGL ES context that has no window surface and gives it framebuffers of its own to
 * draw into and read back from. open() goes from display to configuration to context and makes
 * that context current before it allocates the buffers, because GL calls act on the thread's
 * current context. With multisampling there are two framebuffers: drawing goes to one, and
 * read_rgba() resolves it into the other before fetching the pixels. For the same reason this
 * context has to be the current one whenever the other methods run and when the object is
 * destroyed.
 */
#include "desktop/offscreen_gl.h"

#include "desktop/read_pixels.h"

#include <EGL/eglext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace skylance_desktop {

namespace {

// Reading the EGL error also clears it, so this has to run straight after the failing call, before
// another EGL call replaces the code.
std::string egl_error(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

EGLDisplay surfaceless_display() {
  // Mesa's surfaceless platform needs no display server; any other EGL falls back to its default.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // The extension query gives null on an EGL without client extensions, and strstr() must not be
  // handed that.
  if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless") &&
      get_platform_display)
    return get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

std::unique_ptr<OffscreenGl> OffscreenGl::open(int width, int height, int samples,
                                               std::string& error) {
  // Each early return below destroys this half-built object, and the destructor copes with
  // whatever had been made by then.
  auto gl = std::unique_ptr<OffscreenGl>(new OffscreenGl());
  gl->display_ = surfaceless_display();
  if (gl->display_ == EGL_NO_DISPLAY || !eglInitialize(gl->display_, nullptr, nullptr)) {
    error = egl_error("opening an EGL display");
    return nullptr;
  }
  eglBindAPI(EGL_OPENGL_ES_API);
  // No colour or depth sizes are asked for, since the drawing goes to renderbuffers whose formats
  // make_framebuffers() picks.
  const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                           EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // The call also succeeds when nothing matches, with a count of 0, so both are tested.
  if (!eglChooseConfig(gl->display_, wanted, &config, 1, &count) || count == 0) {
    error = "no EGL configuration offers OpenGL ES 3.0";
    return nullptr;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                               EGL_NONE};
  gl->context_ = eglCreateContext(gl->display_, config, EGL_NO_CONTEXT, attributes);
  if (gl->context_ == EGL_NO_CONTEXT) {
    error = egl_error("creating an OpenGL ES 3.0 context");
    return nullptr;
  }
  if (!eglMakeCurrent(gl->display_, EGL_NO_SURFACE, EGL_NO_SURFACE, gl->context_)) {
    error = egl_error("making the context current without a surface");
    return nullptr;
  }
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  // The limit can only be asked of a current context, hence the late check. With a limit of 8192,
  // 8193x100 is refused and 8192x100 goes on.
  if (width < 1 || height < 1 || width > largest || height > largest) {
    error = "a " + std::to_string(width) + "x" + std::to_string(height) +
            " picture is outside what the renderer draws (1 to " + std::to_string(largest) +
            " pixels a side)";
    return nullptr;
  }
  gl->width_ = width;
  gl->height_ = height;
  if (!gl->make_framebuffers(samples, error)) return nullptr;
  // A multisampled setup ends with the resolve framebuffer bound, so the drawing one is put back
  // here.
  gl->bind();
  return gl;
}

bool OffscreenGl::make_framebuffers(int samples, std::string& error) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // With a limit of 4, a request for 16 becomes 4 and -1 becomes 0.
  samples = std::min(std::max(samples, 0), static_cast<int>(most));
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Depth takes the same sample count as colour; with differing counts the framebuffer would be
  // incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width_, height_);
  glGenFramebuffers(1, &draw_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the off-screen framebuffer is incomplete";
    return false;
  }
  // resolve_fbo_ stays 0 here, which tells read_rgba() to read the drawing framebuffer directly.
  if (samples == 0) return true;
  // Multisampled pixels cannot be read back: they are resolved into a plain framebuffer first.
  glGenRenderbuffers(1, &resolved_colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolved_colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glGenFramebuffers(1, &resolve_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            resolved_colour_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the off-screen resolve framebuffer is incomplete";
    return false;
  }
  return true;
}

// The GL objects go first, while the context can still take the calls. Names that are still 0
// after a failed open() are ignored by the delete calls.
OffscreenGl::~OffscreenGl() {
  if (context_ != EGL_NO_CONTEXT) {
    const GLuint buffers[] = {colour_, depth_, resolved_colour_};
    glDeleteRenderbuffers(3, buffers);
    const GLuint fbos[] = {draw_fbo_, resolve_fbo_};
    glDeleteFramebuffers(2, fbos);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  // The display is left initialised for the rest of the process (EGL hands out the same one to
  // the next picture): terminating it makes Mesa unload its driver, which the next picture would
  // load again, and leaves what the driver keeps for the process's life with no module to name.
}

void OffscreenGl::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
  glViewport(0, 0, width_, height_);
}

std::vector<uint8_t> OffscreenGl::read_rgba() const {
  GLuint from = draw_fbo_;
  if (resolve_fbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
    // OpenGL ES resolves samples only between equal rectangles and matching colour formats, so
    // both buffers are RGBA8 at the full size.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    from = resolve_fbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  std::vector<uint8_t> top_down = read_rgba_top_down(width_, height_);
  bind();
  return top_down;
}

std::string OffscreenGl::renderer_name() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown";
}

}  // namespace skylance_desktop
