/*
 * Plays a session headless until game time reaches the asked moment, then draws the world once and
 * saves it as a PNG. snapshot() checks the size, ticks the session and hands its world to
 * write_picture(), which gets the pixels from draw_picture(). That one opens an off-screen context
 * for the single picture and drops it afterwards. An empty pixel vector signals failure between
 * the two, the reason having already gone to `err`.
 */
#include "desktop/snapshot.h"

#include <stb_image_write.h>

#include <stdexcept>

#include "desktop/offscreen_gl.h"
#include "engine/content/scene_manager.h"
#include "engine/ui/canvas.h"
#include "render/frame_renderer.h"

namespace skylance_desktop {

using skylance_host::kBadArgument;
using skylance_host::kFailed;
using skylance_host::kOk;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Game time can stand still (a paused game, an advert at time scale 0): past this many frames of
// it the run gives up rather than tick for ever.
constexpr int64_t kMaxFrames = 60 * 60 * 60;

}  // namespace

std::vector<uint8_t> draw_picture(const sky::World& world, int width, int height, int samples,
                                  std::ostream& err) {
  std::string error;
  std::unique_ptr<OffscreenGl> gl = OffscreenGl::open(width, height, samples, error);
  if (!gl) {
    err << "skylance snapshot: no OpenGL ES 3.0 context for the picture: " << error << "\n";
    return {};
  }
  try {
    // Declared after `gl`, the renderer is destroyed before it, so its GL objects go while the
    // context still exists.
    skylance_render::FrameRenderer renderer;
    gl->bind();
    renderer.draw(world, {width, height});
    renderer.end_frame();
    return gl->read_rgba();
  } catch (const std::runtime_error& e) {
    err << "skylance snapshot: " << e.what() << "\n";
    return {};
  }
}

bool write_picture(const sky::World& world, int width, int height, int samples,
                   const std::filesystem::path& file, std::ostream& err) {
  const std::vector<uint8_t> rgba = draw_picture(world, width, height, samples, err);
  if (rgba.empty()) return false;
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
    err << "skylance snapshot: cannot write " << file.string() << "\n";
    return false;
  }
  return true;
}

int snapshot(const SnapshotOptions& o, std::ostream& out, std::ostream& err) {
  // Checked before the session opens, so a bad size costs no play time. The driver's own limit,
  // which may be lower, is only met when the picture is drawn.
  if (o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192) {
    err << "skylance snapshot: --size: " << o.width << "x" << o.height
        << " is outside 16x16 .. 8192x8192\n";
    return kBadArgument;
  }
  skylance_host::GameOptions game = o.game;
  // The world's screen is the canvas the picture shows: 1920×1080 for a 16:9 picture, as in run.
  game.screen = sky::canvas_size({static_cast<float>(o.width), static_cast<float>(o.height)});
  int status = kOk;
  auto session = skylance_host::GameSession::open(game, err, status, "snapshot");
  if (!session) return status;
  sky::World& world = session->world();
  // The 1e-9 absorbs rounding in the summed steps: at normal speed 0.5 s takes 30 frames, even if
  // the sum falls just short. An `at` of 0 draws without a tick. The cap of 216,000 frames is an
  // hour of steps.
  while (world.time().game_clock + 1e-9 < o.at && session->frames() < kMaxFrames &&
         !session->services().display.quit_requested()) {
    session->tick(kFrameSeconds);
    if (const auto* failed = session->input_failure()) {
      err << **failed << "\nskylance snapshot: the input stopped\n";
      return kFailed;
    }
  }
  const int64_t frames = session->frames();
  // A quit request or the frame cap can end the loop early; the picture is still drawn, and this
  // alone does not change the exit status.
  if (world.time().game_clock + 1e-9 < o.at)
    err << "skylance snapshot: game time stood at " << world.time().game_clock << " s after "
        << frames << " frames; drawing that frame\n";
  if (!write_picture(world, o.width, o.height, o.samples, o.out, err)) return kFailed;
  out << "snapshot: " << o.out.string() << " (" << o.width << "x" << o.height << ", '"
      << world.scenes().active_scene_name() << "' at " << world.time().game_clock << " s, "
      << frames << " frames)\n";
  return kOk;
}

}  // namespace skylance_desktop
