#pragma once
// `skylance snapshot`: plays a scene headless to a game time exactly as `skylance run` would
// (the same world, services, scripted input or autopilot, frames of 1/60 s), then draws that
// frame with the window's renderer in an off-screen OpenGL ES 3.0 context and writes it as a PNG.
// No display is needed.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

#include "host/game_session.h"

namespace skylance_desktop {

struct SnapshotOptions {
  skylance_host::GameOptions game;
  double at = 0.0;  // seconds of game time to play before the picture
  std::filesystem::path out;
  int width = 1920, height = 1080;  // pixels
  int samples = 4;                  // multisampling of the picture; 0 for none
};

// Writes the picture and one line naming it to `out`; problems to `err`. Exit status as run's.
int snapshot(const SnapshotOptions& options, std::ostream& out, std::ostream& err);

// A world's current frame drawn off-screen, RGBA, rows from the top; empty (with the reason in
// `err`) when no context or renderer can be had.
std::vector<uint8_t> draw_picture(const sky::World& world, int width, int height, int samples,
                                  std::ostream& err);

// The same, written as a PNG; false (with the reason in `err`) when the picture cannot be made
// or written.
bool write_picture(const sky::World& world, int width, int height, int samples,
                   const std::filesystem::path& file, std::ostream& err);

}  // namespace skylance_desktop
