/*
 * Plays a game session in fixed steps until its clock reaches the wanted time, then paints that
 * world into a memory surface and saves it as a PNG. snapshot() checks the picture size before it
 * opens the session, and initialises SDL only after the last tick. It then calls write_picture(),
 * which gets its surface from draw_picture(). Both explain a failure on the error stream and hand
 * back false or null, which snapshot() turns into an exit status.
 */
#include "render/snapshot.h"

#include <SDL_image.h>

#include <cmath>
#include <stdexcept>

#include "engine/content/scene_manager.h"
#include "engine/ui/canvas.h"
#include "render/frame_painter.h"

namespace skylance_render {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Game time can stand still (a paused game, an advert at time scale 0): past this many frames of
// it the run gives up rather than tick for ever.
constexpr int64_t kMaxFrames = 60 * 60 * 60;

}  // namespace

Picture draw_picture(const sky::World& world, int width, int height, std::ostream& err) {
  Picture surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    err << "skylance snapshot: cannot make a " << width << "x" << height
        << " picture: " << SDL_GetError() << "\n";
    return nullptr;
  }
  // This renderer draws straight into the surface's pixels without owning them, so the surface
  // must outlive it and stays valid once it is destroyed.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  if (!renderer) {
    err << "skylance snapshot: no software renderer: " << SDL_GetError() << "\n";
    return nullptr;
  }
  bool ok = true;
  // The painter's scope ends inside the try, so it is gone before the renderer it was given is
  // destroyed, also when painting throws.
  try {
    FramePainter painter(renderer);
    painter.paint(world, {static_cast<float>(width), static_cast<float>(height)});
    painter.end_frame();
    // SDL may hold draw commands in a batch; presenting flushes them into the surface.
    SDL_RenderPresent(renderer);
  } catch (const std::runtime_error& e) {
    err << "skylance snapshot: " << e.what() << "\n";
    ok = false;
  }
  SDL_DestroyRenderer(renderer);
  return ok ? std::move(surface) : nullptr;
}

bool write_picture(const sky::World& world, int width, int height,
                   const std::filesystem::path& file, std::ostream& err) {
  Picture picture = draw_picture(world, width, height, err);
  if (!picture) return false;
  if (IMG_SavePNG(picture.get(), file.c_str()) != 0) {
    err << "skylance snapshot: cannot write " << file.string() << ": " << IMG_GetError() << "\n";
    return false;
  }
  return true;
}

int snapshot(const SnapshotOptions& o, std::ostream& out, std::ostream& err) {
  if (o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192) {
    err << "skylance snapshot: --size: " << o.width << "x" << o.height
        << " is outside 16x16 .. 8192x8192\n";
    return kBadArgument;
  }
  GameOptions game = o.game;
  // The world's screen is the canvas the picture shows: 1920×1080 for a 16:9 picture, as in run.
  game.screen = sky::canvas_size({static_cast<float>(o.width), static_cast<float>(o.height)});
  int status = kOk;
  std::unique_ptr<GameSession> session = GameSession::open(game, err, status, "snapshot");
  if (!session) return status;
  sky::World& world = session->world();
  // The tolerance absorbs rounding in the clock: a hair under 1.0 s counts as 1.0 s instead of
  // costing another frame. The frame limit or a quit request also ends the loop, and the frame
  // reached is still drawn.
  while (world.time().game_clock + 1e-9 < o.at && session->frames() < kMaxFrames &&
         !session->services().display.quit_requested()) {
    session->tick(kFrameSeconds);
    if (const auto* failed = session->input_failure()) {
      err << **failed << "\nskylance snapshot: the input stopped\n";
      return kFailed;
    }
  }
  const int64_t frames = session->frames();
  if (world.time().game_clock + 1e-9 < o.at)
    err << "skylance snapshot: game time stood at " << world.time().game_clock << " s after "
        << frames << " frames; drawing that frame\n";
  if (SDL_Init(0) != 0) {
    err << "skylance snapshot: SDL: " << SDL_GetError() << "\n";
    return kFailed;
  }
  const bool ok = write_picture(world, o.width, o.height, o.out, err);
  SDL_Quit();
  if (!ok) return kFailed;
  out << "snapshot: " << o.out.string() << " (" << o.width << "x" << o.height << ", '"
      << world.scenes().active_scene_name() << "' at " << world.time().game_clock << " s, "
      << frames << " frames)\n";
  return kOk;
}

}  // namespace skylance_render
