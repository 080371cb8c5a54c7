// The cost of drawing one mission frame with the world renderer at 1280×720 on the software
// rasteriser (an off-screen OpenGL ES context): mission 1 in flight, filled up to 300 and 1,000
// drawn objects with copies of its shots, enemies, pickups and explosions spread over the play
// area in the proportions of a real fight. BM_WorldDraw is the renderer's own work (walking the
// world, batching, submitting; the rasteriser's threads finish the frame after the timer stops);
// BM_WorldFrame is the whole frame, draw and glFinish, in wall time. Counters: draw calls and
// triangles a frame.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

#include "desktop/offscreen_gl.h"
#include "engine/render/visual.h"
#include "engine/ui/canvas.h"
#include "host/game_session.h"
#include "render/world_renderer.h"

namespace {

int drawn_objects(sky::World& world) {
  int n = 0;
  for (const sky::Visual* v : world.find_components<sky::Visual>())
    if (v->object().active()) ++n;
  return n;
}

// Mission 1 ten seconds in, with copies of its templates added until `objects` are drawn.
std::unique_ptr<skylance_host::GameSession> mission(int objects) {
  skylance_host::GameOptions o;
  o.content_dir = SKYLANCE_CONTENT_DIR;
  o.scene = "1";
  o.screen = sky::canvas_size({1280.0f, 720.0f});
  std::ostringstream log;
  int status = 0;
  auto session = skylance_host::GameSession::open(o, log, status, "bench");
  if (!session) return nullptr;
  for (int i = 0; i < 600; ++i) session->tick(1.0 / 60.0);
  sky::World& world = session->world();
  // A fight's mix, as mission 5's boss fight shows it (33 of its 45 drawn objects are bolts):
  // in every 20 objects, 12 shots, 6 enemies, a pickup and an explosion.
  const std::array<const char*, 20> kinds = {
      "PlayerBolt", "PlayerBolt", "EnemyBolt",  "DroneScout",  "PlayerBolt",
      "PlayerBolt", "JetStrike",  "EnemyBolt",  "PlayerBolt",  "DronePath",
      "Coin",       "PlayerBolt", "EnemyBolt",  "DroneChaser", "PlayerBolt",
      "Explosion",  "PlayerBolt", "Helicopter", "EnemyBolt",   "Sentinel"};
  const glm::vec3 rig = world.find("Rig")->position();
  for (int i = 0; drawn_objects(world) < objects; ++i) {
    const sky::Object* t = world.find_template(kinds[static_cast<size_t>(i) % kinds.size()]);
    if (!t) return nullptr;
    const glm::vec3 at = rig + glm::vec3(static_cast<float>(i % 9 - 4) * 2.2f, 0.0f,
                                         6.0f + static_cast<float>((i / 9) % 30) * 2.5f);
    world.instantiate(*t, at, glm::quat(1, 0, 0, 0));
    if (i % 50 == 49) world.flush_created();
  }
  world.flush_created();
  return session;
}

struct Fixture {
  std::unique_ptr<skylance_desktop::OffscreenGl> gl;
  std::unique_ptr<skylance_render::WorldRenderer> renderer;
  std::unique_ptr<skylance_host::GameSession> session;
};

bool set_up(Fixture& f, benchmark::State& state) {
  std::string error;
  f.gl = skylance_desktop::OffscreenGl::open(1280, 720, 0, error);
  if (!f.gl) {
    state.SkipWithError(error.c_str());
    return false;
  }
  f.gl->bind();
  f.renderer = std::make_unique<skylance_render::WorldRenderer>();
  f.session = mission(static_cast<int>(state.range(0)));
  if (!f.session) {
    state.SkipWithError("mission 1 did not load");
    return false;
  }
  return true;
}

void count(benchmark::State& state, const skylance_render::WorldRenderer& renderer) {
  state.counters["draw_calls"] = renderer.stats().draw_calls;
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
}

void BM_WorldDraw(benchmark::State& state) {
  Fixture f;
  if (!set_up(f, state)) return;
  for (auto _ : state) {
    f.renderer->draw(f.session->world(), {1280, 720});
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  count(state, *f.renderer);
}
BENCHMARK(BM_WorldDraw)->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WorldFrame(benchmark::State& state) {
  Fixture f;
  if (!set_up(f, state)) return;
  for (auto _ : state) {
    f.renderer->draw(f.session->world(), {1280, 720});
    glFinish();
  }
  count(state, *f.renderer);
}
BENCHMARK(BM_WorldFrame)->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
