#pragma once
// Frames of the world renderer for its tests: a world drawn off-screen at a size and read back,
// and worlds to draw (the game's scenes played as the runner plays them, or small fixtures).
// With SKYLANCE_TEST_PICTURES=/some/folder set, every frame a test draws is also written there
// as a PNG named after the test, to be looked at.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "desktop/offscreen_gl.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"
#include "host/game_session.h"
#include "pixels.h"
#include "render/world/world_camera.h"
#include "render/world_renderer.h"

namespace render_test {

// The picture the flight's sizes are judged at.
inline constexpr int kW = 1280, kH = 720;

inline double luminance(Rgba c) {
  return (c.r * 30 + c.g * 59 + c.b * 11) / 100.0;
}

class WorldFrames {
 public:
  WorldFrames(int width, int height) : width_(width), height_(height) {
    std::string error;
    gl_ = skylance_desktop::OffscreenGl::open(width, height, 0, error);
    if (!gl_) ADD_FAILURE() << error;
    if (gl_) renderer_ = std::make_unique<skylance_render::WorldRenderer>();
  }
  bool ok() const { return gl_ && renderer_; }
  skylance_render::WorldRenderer& renderer() { return *renderer_; }

  // `world` drawn and read back; written as `name`.png when pictures are asked for.
  Pixels draw(const sky::World& world, const std::string& name) {
    Pixels p;
    if (!ok()) return p;
    gl_->bind();
    renderer_->draw(world, {width_, height_});
    p.width = width_;
    p.height = height_;
    p.rgba = gl_->read_rgba();
    if (const char* folder = std::getenv("SKYLANCE_TEST_PICTURES")) {
      std::filesystem::create_directories(folder);
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string file = std::string(folder) + "/" + test->test_suite_name() + "." + test->name() +
                         "." + name + ".png";
      for (char& c : file)
        if (c == ' ') c = '_';
      stbi_write_png(file.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4);
    }
    return p;
  }

 private:
  int width_, height_;
  std::unique_ptr<skylance_desktop::OffscreenGl> gl_;
  std::unique_ptr<skylance_render::WorldRenderer> renderer_;
};

// Where a world point lands in a picture of `size`, in pixels from the top-left corner.
inline glm::vec2 on_screen(const sky::World& world, glm::vec3 point, glm::ivec2 size) {
  const auto camera = skylance_render::WorldCamera::of(world, size);
  if (!camera) return {-1, -1};
  const glm::vec4 clip = camera->view_projection * glm::vec4(point, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(size.x),
          (1.0f - ndc.y) * 0.5f * static_cast<float>(size.y)};
}

// The box around the pixels of [x0, x1) × [y0, y1) where two pictures differ by more than
// `tolerance`, and how many they are.
struct Changed {
  int count = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  int width() const { return count ? x1 - x0 + 1 : 0; }
  int height() const { return count ? y1 - y0 + 1 : 0; }
  double centre_y() const { return count ? (y0 + y1) * 0.5 : -1.0; }
};
inline Changed changed(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1,
                       int tolerance = 24) {
  Changed c;
  for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
      const Rgba p = a.at(x, y), q = b.at(x, y);
      if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) <= tolerance)
        continue;
      ++c.count;
      c.x0 = std::min(c.x0, x);
      c.x1 = std::max(c.x1, x);
      c.y0 = std::min(c.y0, y);
      c.y1 = std::max(c.y1, y);
    }
  return c;
}
inline Changed changed(const Pixels& a, const Pixels& b, int tolerance = 24) {
  return changed(a, b, 0, 0, a.width, a.height, tolerance);
}

// Plays `seconds` more of frames of 1/60 s.
inline void play_on(skylance_host::GameSession& session, double seconds) {
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) session.tick(1.0 / 60.0);
}

// A scene of the game (build index, name or file) played from a fresh save for `seconds` of
// frames of 1/60 s, with the autopilot on a mission, as `skylance run` plays it.
inline std::unique_ptr<skylance_host::GameSession> played(const std::string& scene, double seconds,
                                                          uint64_t seed = 1) {
  skylance_host::GameOptions o;
  o.content_dir = SKYLANCE_CONTENT_DIR;
  o.scene = scene;
  o.seed = seed;
  o.screen = sky::canvas_size({1280.0f, 720.0f});
  std::ostringstream log;
  int status = 0;
  auto session = skylance_host::GameSession::open(o, log, status, "test");
  if (!session) {
    ADD_FAILURE() << log.str();
    return nullptr;
  }
  play_on(*session, seconds);
  return session;
}

}  // namespace render_test
