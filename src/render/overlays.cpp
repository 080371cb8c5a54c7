/*
 * Draws the host's covers over a finished game frame as fills and text, every length scaled from
 * reference canvas units by the picture's height. draw_covered_frame() sets the sequence: the
 * world, a copy of its render counts, the covers that are asked for, then the end of the frame.
 * The skip control's drawing and its hit test share skip_rect(), so moving it there moves both.
 */
#include "render/overlays.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/canvas.h"

namespace skylance_render {

namespace {

// Picture pixels of one reference canvas unit.
float unit(glm::vec2 picture) {
  return picture.y / sky::kReferenceCanvas.y;
}

}  // namespace

// Leaves 60 units free to the right and below. A 1280×720 picture has k = 2/3, which puts the
// control at x 1000, y 606.7, 240 wide and 73.3 high.
PictureRect skip_rect(glm::vec2 picture) {
  const float k = unit(picture);
  return {picture.x - 420 * k, picture.y - 170 * k, 360 * k, 110 * k};
}

// Tests the place only, not whether the control is showing; that is for the caller to check. On a
// 1920×1080 canvas the point (1600, 100) flips to y 980, inside the control's 910 to 1020.
bool on_skip_control(glm::vec2 screen, glm::vec2 canvas) {
  const glm::vec2 p{canvas.x, screen.y - canvas.y};
  const PictureRect r = skip_rect(screen);
  return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

void draw_advert(FrameRenderer& r, glm::vec2 picture, const AdvertCover& cover) {
  const float k = unit(picture);
  r.fill({0, 0, picture.x, picture.y}, {0.02f, 0.02f, 0.05f, 1});
  r.text({0, picture.y * 0.3f, picture.x, 140 * k}, "Advert", {1, 0.85f, 0.3f, 1}, 110 * k, 1,
         true);
  // Rounds up, so 4.2 seconds reads 5 and 0 appears only at the end. The small subtraction keeps a
  // rounding error just above 5 from reading 6.
  const int left = static_cast<int>(std::ceil(cover.seconds_left - 1e-6));
  const std::string status = cover.skipping ? "Skipped: closing in " + std::to_string(left)
                                            : "Reward in " + std::to_string(left);
  r.text({0, picture.y * 0.3f + 170 * k, picture.x, 80 * k}, status, {1, 1, 1, 1}, 56 * k, 1);
  if (cover.can_skip) {
    const PictureRect skip = skip_rect(picture);
    r.fill(skip, {0.85f, 0.3f, 0.25f, 1});
    r.text(skip, "Skip", {1, 1, 1, 1}, 56 * k, 1, true);
  }
}

void draw_pause(FrameRenderer& r, glm::vec2 picture) {
  const float k = unit(picture);
  r.fill({0, 0, picture.x, picture.y}, {0, 0, 0, 0.55f});
  r.text({0, picture.y * 0.4f, picture.x, 120 * k}, "Paused", {1, 1, 1, 1}, 96 * k, 1, true);
  r.text({0, picture.y * 0.4f + 130 * k, picture.x, 60 * k}, "Press Escape to go on",
         {0.85f, 0.9f, 1, 1}, 40 * k, 1);
}

void draw_notice(FrameRenderer& r, glm::vec2 picture, std::string_view text) {
  const float k = unit(picture);
  const PictureRect band{0, 0, picture.x, 72 * k};
  r.fill(band, {0.45f, 0.08f, 0.06f, 0.85f});
  r.text({24 * k, 0, picture.x - 48 * k, band.h}, text, {1, 0.95f, 0.85f, 1}, 34 * k, 1);
}

void draw_frame_counter(FrameRenderer& r, glm::vec2 picture, const FrameCounter& counter,
                        const RenderStats& frame) {
  const float k = unit(picture);
  char line[160];
  // snprintf cuts a line that is too long for the buffer and still ends it with a null. The cast
  // matches %lld whatever type int64_t is on the platform.
  std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  %d draws  %lld triangles",
                counter.recent_fps, counter.frame_seconds * 1000.0, frame.draw_calls,
                static_cast<long long>(frame.triangles));
  // Bottom-left, clear of the HUD's top corners and of the advert's skip control.
  const PictureRect box{12 * k, picture.y - 64 * k, 900 * k, 52 * k};
  r.fill(box, {0, 0, 0, 0.6f});
  r.text({box.x + 12 * k, box.y, box.w - 24 * k, box.h}, line, {0.6f, 1, 0.6f, 1}, 34 * k, 0);
}

void draw_covered_frame(FrameRenderer& r, const sky::World& world, glm::ivec2 picture,
                        const Covers& covers) {
  const glm::vec2 size{static_cast<float>(picture.x), static_cast<float>(picture.y)};
  r.draw(world, picture);
  // Copied before any cover draws, because the covers' own fills and text go through the same
  // renderer.
  const RenderStats game_frame = r.stats();
  // Later covers lie over earlier ones, so the counter stays readable above the pause and the
  // advert.
  if (covers.advert) draw_advert(r, size, *covers.advert);
  if (covers.paused) draw_pause(r, size);
  if (!covers.notice.empty()) draw_notice(r, size, covers.notice);
  if (covers.counter) draw_frame_counter(r, size, *covers.counter, game_frame);
  r.end_frame();
}

}  // namespace skylance_render
