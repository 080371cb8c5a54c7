#pragma once
// `skylance snapshot`: plays a scene headless to a game time exactly as `skylance run` would
// (the same world, services, scripted input or autopilot, frames of 1/60 s), then draws that
// frame with SDL's software renderer into a PNG file. No display is needed.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include "render/game_session.h"

namespace skylance_render {

struct SnapshotOptions {
  GameOptions game;
  double at = 0.0;  // seconds of game time to play before the picture
  std::filesystem::path out;
  int width = 1920, height = 1080;  // pixels
};

// Writes the picture and one line naming it to `out`; problems to `err`. Exit status as run's.
int snapshot(const SnapshotOptions& options, std::ostream& out, std::ostream& err);

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, FreeSurface>;

// Draws a world's current frame off-screen with the software renderer, RGBA, 8 bits a channel.
// Null (with the reason in `err`) when it cannot. SDL must be initialised.
Picture draw_picture(const sky::World& world, int width, int height, std::ostream& err);

// The same, written as a PNG; false (with the reason in `err`) when the picture cannot be made
// or written.
bool write_picture(const sky::World& world, int width, int height,
                   const std::filesystem::path& file, std::ostream& err);

}  // namespace skylance_render
