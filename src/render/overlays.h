#pragma once
// What a host draws over the game's own frame, through the frame renderer's overlays: the
// simulated advert's cover with its countdown and skip control, the host's own pause cover, and
// the frame counter (frames a second, frame time, draw calls, triangles). Sizes follow the
// picture's height, as the interface's do on the 1920×1080 canvas. The window and the page draw
// the same covers.

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "render/frame_renderer.h"
#include "render/render_stats.h"

namespace skylance_render {

// What the advert's cover shows.
struct AdvertCover {
  double seconds_left = 0.0;  // until the reward, or until a skipped advert closes
  bool skipping = false;      // the player pressed skip
  bool can_skip = false;      // the skip control shows
};

// What the frame counter shows of the host's pacing.
struct FrameCounter {
  double recent_fps = 0.0;     // frames a second over the last half second or so
  double frame_seconds = 0.0;  // the wall time between the last two frames' starts
};

// Where the advert's skip control lies, in picture pixels (y down).
PictureRect skip_rect(glm::vec2 picture);
// True when a canvas point (canvas units, y up, on a screen of `screen` canvas units) lies on the
// skip control: the cover is drawn to the picture's height as the canvas is, so one rule holds.
bool on_skip_control(glm::vec2 screen, glm::vec2 canvas);

void draw_advert(FrameRenderer& r, glm::vec2 picture, const AdvertCover& cover);
void draw_pause(FrameRenderer& r, glm::vec2 picture);
// A line the host has for the player (a save that cannot be written), in a band along the top.
void draw_notice(FrameRenderer& r, glm::vec2 picture, std::string_view text);
// `frame` is the renderer's count for the game's frame, before any overlay.
void draw_frame_counter(FrameRenderer& r, glm::vec2 picture, const FrameCounter& counter,
                        const RenderStats& frame);

// Which covers a host puts over the game's frame this time.
struct Covers {
  std::optional<AdvertCover> advert;    // while an advert shows
  bool paused = false;                  // the host's own pause
  std::string_view notice;              // empty: none
  std::optional<FrameCounter> counter;  // while the player shows it
};
// The game's frame of `world` and then the covers over it, in the order every host draws them,
// ending the frame.
void draw_covered_frame(FrameRenderer& r, const sky::World& world, glm::ivec2 picture,
                        const Covers& covers);

}  // namespace skylance_render
