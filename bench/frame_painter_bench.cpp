// The cost of drawing one frame off-screen with the software renderer: a sea, a few hundred
// shapes and a HUD label, as a busy mission shows them.

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/render/visual.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "render/frame_painter.h"

namespace {

void build(sky::World& world, int shapes) {
  auto& camera = world.create("Camera");
  camera.set_tag("MainCamera");
  camera.set_local_position({0, 9, -14});
  camera.set_local_rotation(glm::quat(glm::radians(glm::vec3(22, 0, 0))));
  auto& ocean = world.create("Ocean");
  ocean.set_local_position({0, 0, 150});
  ocean.set_local_rotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
  ocean.set_local_scale({600, 600, 1});
  ocean.add<sky::MeshFilter>().mesh_name = "quad";
  ocean.add<sky::Renderer>().material.main_texture = "ocean";
  const char* kinds[] = {"box", "sphere", "capsule"};
  for (int i = 0; i < shapes; ++i) {
    auto& o = world.create("Shape");
    // Rows of 20 shapes, 3 apart in x from -30 to 27, with each row 4 further along z. For i = 45
    // the column is 5 and the row 2, so x = -15 and z = 18.
    o.set_local_position(
        {static_cast<float>(i % 20 - 10) * 3.0f, 4.0f, 10.0f + static_cast<float>(i / 20) * 4.0f});
    o.add<sky::Visual>().shape = kinds[i % 3];
  }
  auto& hud = world.create("Score");
  hud.add<sky::RectTransform>().size = {500, 80};
  hud.add<sky::Label>().text = "Score 1250";
  // No tick runs in this benchmark, so the new objects are flushed here, before the first paint.
  world.flush_created();
}

void BM_PaintFrame(benchmark::State& state) {
  // No SDL subsystem is needed, since the software renderer draws into a surface in memory and no
  // window is opened.
  SDL_Init(0);
  sky::World world;
  build(world, static_cast<int>(state.range(0)));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // The painter holds the renderer, so this inner block ends its life before the renderer is
    // destroyed.
    skylance_render::FramePainter painter(renderer);
    for (auto _ : state) {
      painter.paint(world, {1280.0f, 720.0f});
      painter.end_frame();
    }
    state.counters["triangles"] = static_cast<double>(painter.world_painter().last_triangles());
  }
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
}
// The argument is the shape count: 300 makes 15 rows, the last at z = 66.
BENCHMARK(BM_PaintFrame)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
