// The lifecycle of objects: building a scene of N objects with their creation hooks, clearing it,
// and copying and destroying a 10-object template (an enemy with its parts) while N other
// objects live. Copies and destroys go in batches of 100 and report their cost per copy
// (`per_copy`); destruction takes effect at the end of a tick with no frame time, so no physics
// step runs and the live objects, which have no frame hooks, cost the tick nothing.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr int kBatch = 100;

// Counts creation hooks: the building work every authored component does.
class Part : public sky::Component {
  SKY_COMPONENT(Part)
 public:
  int created = 0;
  void on_create() override { ++created; }
};

void add_body(sky::World& world, int i, sky::Ref<sky::Object> parent = {}) {
  sky::Object& o = world.create("Body" + std::to_string(i), parent);
  o.set_position({static_cast<float>(i % 200), 0.0f, static_cast<float>(i / 200)});
  o.set_tag(i % 4 == 0 ? "Enemy" : "Untagged");
  o.add<sky::Rigidbody>();
  o.add<sky::SphereCollider>().radius = 0.6f;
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
  root.add<sky::Rigidbody>();
  root.add<sky::SphereCollider>();
  root.add<Part>();
  for (int i = 0; i < 9; ++i) {
    sky::Object& part = world.create_template("Part" + std::to_string(i), root.ref());
    part.set_local_position({static_cast<float>(i), 0.0f, 0.0f});
    part.add<sky::SphereCollider>().radius = 0.3f;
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
  sky::World world;
  for (auto _ : state) {
    state.PauseTiming();
    build(world, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    world.clear_scene();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Copy(benchmark::State& state) {
  sky::World world;
  build(world, static_cast<int>(state.range(0)));
  const sky::Object& enemy = make_template(world);
  world.tick(0.0f);
  std::vector<sky::Object*> copies;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i)
      copies.push_back(&world.instantiate(enemy, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0)));
    world.flush_created();
    state.PauseTiming();
    for (sky::Object* c : copies) world.destroy(*c);
    copies.clear();
    world.tick(0.0f);
    state.ResumeTiming();
  }
  per_copy(state);
}

void BM_Destroy(benchmark::State& state) {
  sky::World world;
  build(world, static_cast<int>(state.range(0)));
  const sky::Object& enemy = make_template(world);
  world.tick(0.0f);
  std::vector<sky::Object*> copies;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kBatch; ++i)
      copies.push_back(&world.instantiate(enemy, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0)));
    world.tick(0.0f);
    state.ResumeTiming();
    for (sky::Object* c : copies) world.destroy(*c);
    copies.clear();
    world.tick(0.0f);
  }
  per_copy(state);
}

void scene_sizes(benchmark::internal::Benchmark* b) {
  for (int n : {500, 2000, 8000, 32000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}
void live_counts(benchmark::internal::Benchmark* b) {
  for (int n : {0, 2000, 32000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Build)->Apply(scene_sizes);
BENCHMARK(BM_Clear)->Apply(scene_sizes);
BENCHMARK(BM_Copy)->Apply(live_counts);
BENCHMARK(BM_Destroy)->Apply(live_counts);

}  // namespace
