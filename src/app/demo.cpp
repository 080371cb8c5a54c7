/*
 * Runs a small shooting scene built entirely in code and prints what came of it. A gun and a
 * spawner copy two templates at their own pace, and the copies move by the velocity their rigid
 * bodies carry. When a shot meets a target both are destroyed. The gun and its shots write to one
 * shared tally, which is printed after the last tick together with the timings and the state hash.
 */
#include "app/demo.h"

#include <chrono>
#include <cstdio>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/pref_store.h"
#include "engine/world/world.h"

namespace sky {
namespace {

struct Tally {
  int shots = 0;
  int hits = 0;
};

// Removes itself and what it touches when that carries the "Target" tag.
class DemoShot : public Component {
  SKY_COMPONENT(DemoShot)
 public:
  Tally* tally = nullptr;
  void on_trigger_enter(Collider& other) override {
    // Only the target template is given this tag, so shots that touch each other fly on.
    if (other.object().tag() != "Target") return;
    ++tally->hits;
    world().destroy(other.object());
    world().destroy(object());
  }
};

// Fires a shot from its position every interval seconds, aimed straight ahead.
class DemoGun : public Component {
  SKY_COMPONENT(DemoGun)
 public:
  Ref<Object> shot;
  Tally* tally = nullptr;
  void on_start() override { start_routine(Fire()); }
  Routine Fire() {
    for (;;) {
      co_await wait_seconds(0.25f);
      Object& s = world().instantiate(*shot, object().position(), object().rotation());
      // The template's tally is null, so each copy needs the pointer before a tick can report a
      // contact.
      s.get<DemoShot>()->tally = tally;
      // A shot that hits nothing covers 90 units at speed 30 before it is removed.
      world().destroy(s, 3.0f);
      ++tally->shots;
    }
  }
};

// Spawns a target at a random place ahead every second.
class DemoSpawner : public Component {
  SKY_COMPONENT(DemoSpawner)
 public:
  Ref<Object> target;
  void on_start() override {
    repeat(0.0f, 1.0f, [this] {
      const float x = world().random().range(-2.0f, 2.0f);
      // The sideways offset stays within 0.2, less than the 1.2 of both radii together, so targets
      // come down the line of fire.
      Object& t = world().instantiate(*target, {x * 0.1f, 0, 20}, glm::identity<glm::quat>());
      world().destroy(t, 8.0f);
    });
  }
};

}  // namespace

int run_demo(const DemoOptions& options) {
  World world({.seed = options.seed});
  world.log().add_sink(console_sink());

  // Gun and shots hold bare pointers to this, so it has to last through the final tick.
  Tally tally;
  Object& shot = world.create_template("Shot");
  shot.add<SphereCollider>().radius = 0.2f;
  shot.add<Rigidbody>().velocity = {0, 0, 30};
  shot.add<DemoShot>();

  Object& target = world.create_template("Target");
  target.set_tag("Target");
  target.add<SphereCollider>().radius = 1.0f;
  target.add<Rigidbody>().velocity = {0, 0, -2};

  Object& gun = world.create("Gun");
  auto& g = gun.add<DemoGun>();
  g.shot = shot.ref();
  g.tally = &tally;
  world.create("Spawner").add<DemoSpawner>().target = target.ref();

  const float frame = 1.0f / 60.0f;
  const auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  // The step is fixed, so the machine's speed changes the wall time printed but not the number of
  // frames.
  while (world.time().game_clock < options.seconds) {
    world.tick(frame);
    ++frames;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("scene: built-in demo\n");
  std::printf("game time: %.2f s\nframes: %lld\nwall time: %.3f s\n", world.time().game_clock,
              static_cast<long long>(frames), wall);
  std::printf("shots fired: %d\ntargets hit: %d\nobjects alive: %zu\n", tally.shots, tally.hits,
              world.object_count());
  std::printf("state hash: %016llx\n", static_cast<unsigned long long>(world.state_hash()));
  return 0;
}

}  // namespace sky
