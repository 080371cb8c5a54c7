// The autopilot's look at the screen, once a frame, while enemy shots pile up around the ship:
// it judges every shot's motion from where it was last frame. Each case is one frame's
// before_tick (the world's tick between frames is not timed), with range(0) enemy shots spread
// along the lanes behind and ahead of the ship and one enemy for every ten shots, each made as
// the game's are (its own component, a trigger sphere and a look).
//
// `per_object_ns` is the look's time divided by the objects it looked at: what one object costs
// the autopilot, which should not grow with the count.

#include <benchmark/benchmark.h>

#include "app/autopilot.h"
#include "engine/physics/collider.h"
#include "engine/render/visual.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "game/enemies/EnemyHP.h"
#include "game/enemies/EnemyShot.h"
#include "game/player/PlayerController2.h"
#include "game/player/SimpleTouchPad.h"
#include "game/player/TouchAreaButton.h"

namespace {

sky::Object& screen_area(sky::World& w, const char* name, glm::vec2 from, glm::vec2 to) {
  sky::Object& o = w.create(name);
  auto& rect = o.add<sky::RectTransform>();
  rect.anchor_min = from;
  rect.anchor_max = to;
  rect.size = {0.0f, 0.0f};
  return o;
}

// The ship with its flight pad and fire area, `shots` enemy shots flying down the lanes and an
// enemy for every ten shots; ticked once so that everything has started.
void build(sky::World& w, int shots) {
  screen_area(w, "Pad", {0.0f, 0.0f}, {0.5f, 1.0f}).add<skylance::SimpleTouchPad>();
  auto& fire = screen_area(w, "Fire", {0.5f, 0.0f}, {1.0f, 1.0f}).add<skylance::TouchAreaButton>();
  sky::Object& ship = w.create("Ship");
  ship.set_tag("PlayerPointer");
  auto& controller = ship.add<skylance::PlayerController2>();
  controller.XMIN = -9.0f;
  controller.XMAX = 9.0f;
  controller.areaButton = fire.ref_as<skylance::TouchAreaButton>();
  for (int i = 0; i < shots; ++i) {
    sky::Object& s = w.create("EnemyBolt");
    s.set_position({static_cast<float>(i % 19) - 9.0f, 0.0f, -2000.0f + 1.7f * i});
    // As the game's enemy bolt: the shot, its trigger and how it looks.
    s.add<skylance::EnemyShot>().speed = -16.0f;
    s.add<sky::SphereCollider>().radius = 0.4f;
    s.add<sky::Visual>().shape = "sphere";
    if (i % 10 == 0) {
      sky::Object& e = w.create("Drone");
      e.set_position({static_cast<float>(i % 13) - 6.0f, 0.0f, 30.0f + 0.1f * i});
      e.add<skylance::EnemyHP>();
      e.add<sky::SphereCollider>().radius = 1.0f;
      e.add<sky::Visual>().shape = "sphere";
    }
  }
  w.tick(1.0f / 60.0f);
}

void BM_AutopilotLook(benchmark::State& state) {
  const int shots = static_cast<int>(state.range(0));
  sky::World world;
  world.set_screen_size({1920.0f, 1080.0f});
  build(world, shots);
  skylance_app::Autopilot pilot(world);
  for (auto _ : state) {
    pilot.before_tick();
    state.PauseTiming();
    world.tick(1.0f / 60.0f);
    state.ResumeTiming();
  }
  // A pilot that never took the pad never looked at the shots.
  if (!world.find_component<skylance::SimpleTouchPad>()->touched)
    state.SkipWithError("the autopilot did not fly");
  const double objects = shots + shots / 10;
  state.counters["per_object_ns"] =
      benchmark::Counter(objects * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutopilotLook)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
