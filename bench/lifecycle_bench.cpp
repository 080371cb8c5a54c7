// The lifecycle of objects: building a scene of N objects with their creation hooks, clearing it,
// and copying and destroying a 10-object template (an enemy with its parts) while N other
// objects live. Copies and destroys go in batches of 100 and report their cost per copy
// (`per_copy`); destruction takes effect at the end of a tick with no frame time, so no physics
// step runs and the live objects, which have no frame hooks, cost the tick nothing. Cases are
// named by the object count and 1 or 0 for physics (see g_physics).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"

namespace {

constexpr int kBatch = 100;

// Counts creation hooks: the building work every authored component does.
class Part : public sky::Component {
  SKY_COMPONENT(Part)
 public:
  int created = 0;
  void on_create() override { ++created; }
};

// The second argument of each case: 1 gives every object its rigid body and trigger spheres,
// 0 leaves them out, to tell the world's own cost from the physics lists'.
bool g_physics = true;

void add_body(sky::World& world, int i) {
  sky::Object& o = world.create("Body" + std::to_string(i));
  o.set_position({static_cast<float>(i % 200), 0.0f, static_cast<float>(i / 200)});
  o.set_tag(i % 4 == 0 ? "Enemy" : "Untagged");
  if (g_physics) {
    o.add<sky::Rigidbody>();
    o.add<sky::SphereCollider>().radius = 0.6f;
  }
  o.add<Part>();
}

void build(sky::World& world, int count) {
  for (int i = 0; i < count; ++i) add_body(world, i);
  world.flush_created();
}

// An enemy: a root with a body and nine parts below it, each with its own trigger sphere.
sky::Object& make_template(sky::World& world) {
  sky::Object& root = world.create_template("Enemy");
  root.set_tag("Enemy");
  if (g_physics) {
    root.add<sky::Rigidbody>();
    root.add<sky::SphereCollider>();
  }
  root.add<Part>();
  for (int i = 0; i < 9; ++i) {
    sky::Object& part = world.create_template("Part" + std::to_string(i), root.ref());
    part.set_local_position({static_cast<float>(i), 0.0f, 0.0f});
    if (g_physics) part.add<sky::SphereCollider>().radius = 0.3f;
    part.add<Part>();
  }
  return root;
}

void per_copy(benchmark::State& state) {
  state.counters["per_copy"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kBatch),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Build(benchmark::State& state) {
  g_physics = state.range(1) != 0;
  sky::World world;
  for (auto _ : state) {
    build(world, static_cast<int>(state.range(0)));
    state.PauseTiming();
    world.clear_scene();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Clear(benchmark::State& state) {
  g_physics = state.range(1) != 0;
  sky::World world;
  for (auto _ : state) {
    state.PauseTiming();
    build(world, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    world.clear_scene();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A world with `live` objects and the enemy template, settled by one tick.
const sky::Object& live_world(sky::World& world, int live) {
  build(world, live);
  const sky::Object& enemy = make_template(world);
  world.tick(0.0f);
  return enemy;
}

void copy_batch(sky::World& world, const sky::Object& enemy, std::vector<sky::Object*>& copies) {
  for (int i = 0; i < kBatch; ++i)
    copies.push_back(&world.instantiate(enemy, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0)));
  world.flush_created();
}

// Destruction takes effect at the end of the tick.
void destroy_batch(sky::World& world, std::vector<sky::Object*>& copies) {
  for (sky::Object* c : copies) world.destroy(*c);
  copies.clear();
  world.tick(0.0f);
}

void BM_Copy(benchmark::State& state) {
  g_physics = state.range(1) != 0;
  sky::World world;
  const sky::Object& enemy = live_world(world, static_cast<int>(state.range(0)));
  std::vector<sky::Object*> copies;
  for (auto _ : state) {
    copy_batch(world, enemy, copies);
    state.PauseTiming();
    destroy_batch(world, copies);
    state.ResumeTiming();
  }
  per_copy(state);
}

void BM_Destroy(benchmark::State& state) {
  g_physics = state.range(1) != 0;
  sky::World world;
  const sky::Object& enemy = live_world(world, static_cast<int>(state.range(0)));
  std::vector<sky::Object*> copies;
  for (auto _ : state) {
    state.PauseTiming();
    copy_batch(world, enemy, copies);
    world.tick(0.0f);
    state.ResumeTiming();
    destroy_batch(world, copies);
  }
  per_copy(state);
}

void scene_sizes(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{500, 2000, 8000, 32000}, {1, 0}});
  b->Unit(benchmark::kMillisecond);
}
void live_counts(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{0, 2000, 32000}, {1, 0}});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Build)->Apply(scene_sizes);
BENCHMARK(BM_Clear)->Apply(scene_sizes);
BENCHMARK(BM_Copy)->Apply(live_counts);
BENCHMARK(BM_Destroy)->Apply(live_counts);

}  // namespace
