#pragma once
// Frames of the world renderer for its tests: a world drawn off-screen at a size and read back,
// and worlds to draw (the game's scenes played as the runner plays them, or small fixtures).
// With SKYLANCE_TEST_PICTURES=/some/folder set, every frame a test draws is also written there
// as a PNG named after the test, to be looked at.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "desktop/offscreen_gl.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "pixels.h"
#include "render/game_session.h"
#include "render/world_renderer.h"

namespace render_test {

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

// Plays `seconds` more of frames of 1/60 s.
inline void play_on(skylance_render::GameSession& session, double seconds) {
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) session.tick(1.0 / 60.0);
}

// A scene of the game (build index, name or file) played from a fresh save for `seconds` of
// frames of 1/60 s, with the autopilot on a mission, as `skylance run` plays it.
inline std::unique_ptr<skylance_render::GameSession> played(const std::string& scene,
                                                            double seconds, uint64_t seed = 1) {
  skylance_render::GameOptions o;
  o.content_dir = SKYLANCE_CONTENT_DIR;
  o.scene = scene;
  o.seed = seed;
  o.screen = sky::canvas_size({1280.0f, 720.0f});
  std::ostringstream log;
  int status = 0;
  auto session = skylance_render::GameSession::open(o, log, status, "test");
  if (!session) {
    ADD_FAILURE() << log.str();
    return nullptr;
  }
  play_on(*session, seconds);
  return session;
}

}  // namespace render_test
