#pragma once
// A content screen as the render tests look at it: the scene started headless on a canvas of a
// given size, its scripted input (one JSON step a line; empty: the autopilot flies) written into
// `dir`, and played for its seconds in frames of 1/60 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "host/game_session.h"

namespace render_test {

inline std::unique_ptr<skylance_host::GameSession> play_screen(
    const std::filesystem::path& dir, std::string_view name, const char* scene, double seconds,
    std::string_view input, glm::vec2 canvas, std::ostringstream& log) {
  skylance_host::GameOptions o;
  o.content_dir = SKYLANCE_CONTENT_DIR;
  o.scene = scene;
  o.screen = canvas;
  if (!input.empty()) {
    o.input = dir / (std::string(name) + ".jsonl");
    std::ofstream(o.input) << input;
  }
  int status = 0;
  auto session = skylance_host::GameSession::open(o, log, status, "test");
  EXPECT_TRUE(session) << log.str();
  if (!session) return nullptr;
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) session->tick(1.0 / 60.0);
  return session;
}

}  // namespace render_test
