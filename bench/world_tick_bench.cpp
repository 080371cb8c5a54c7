// One tick of a busy field: objects spread over the ocean plane at constant density, each a
// moving trigger body (rigid body, trigger sphere, a mover that wraps it around the field), a
// quarter of them looking up the player by tag every frame, one in sixteen running a routine.
// The variant without physics moves the same objects by their movers alone.
//
// Each case reports one tick's time, `allocs_per_tick`, the heap allocations of a steady tick,
// and `bytes_per_object`, the heap the world holds once the field is built and settled, over
// the objects; both counted by replacing the program's allocation functions.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"

namespace {
size_t g_allocations = 0;
// What the allocator hands out, slack included: the usable size of each live block.
size_t g_live_bytes = 0;

void* counted_alloc(std::size_t size, std::size_t align) {
  ++g_allocations;
  if (size == 0) size = 1;
  void* p = align <= alignof(std::max_align_t)
                ? std::malloc(size)
                : std::aligned_alloc(align, (size + align - 1) / align * align);
  if (!p) throw std::bad_alloc();
  g_live_bytes += malloc_usable_size(p);
  return p;
}
void counted_free(void* p) {
  if (p) g_live_bytes -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  return counted_alloc(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t align) {
  return counted_alloc(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept {
  counted_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  counted_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  counted_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  counted_free(p);
}

namespace {

// 2,000 objects fill a square of 120 m: about 7 m² for each, whatever the count.
constexpr float kAreaPerObject = 120.0f * 120.0f / 2000.0f;

float half_field(int count) {
  return 0.5f * std::sqrt(kAreaPerObject * static_cast<float>(count));
}

// Moves its object (itself when it has no rigid body), keeps it inside the field as the
// boundary and the spawners do between them, and counts its contacts.
class Mover : public sky::Component {
  SKY_COMPONENT(Mover)
 public:
  float half = 60.0f;
  glm::vec3 velocity{0.0f};
  bool self_driven = false;
  bool seeks_player = false;
  int contacts = 0;
  float heading = 0.0f;

  void on_frame() override {
    sky::Object& o = object();
    glm::vec3 p = o.position();
    if (self_driven) p += velocity * time().delta;
    if (seeks_player)
      if (sky::Object* player = world().find_with_tag("Player"))
        heading = player->position().x - p.x;
    for (int axis : {0, 2}) {
      if (p[axis] > half) p[axis] -= 2.0f * half;
      if (p[axis] < -half) p[axis] += 2.0f * half;
    }
    o.set_position(p);
  }
  void on_trigger_enter(sky::Collider&) override { ++contacts; }
};

// Blinks on game time, as shields and warning lights do.
class Blinker : public sky::Component {
  SKY_COMPONENT(Blinker)
 public:
  int blinks = 0;
  void on_start() override { start_routine(blink()); }

 private:
  sky::Routine blink() {
    for (;;) {
      co_await sky::wait_seconds(0.1f);
      ++blinks;
    }
  }
};

void populate(sky::World& world, int count, bool physics) {
  const float half = half_field(count);
  sky::Random& random = world.random();
  world.create("Player").set_tag("Player");
  for (int i = 0; i < count; ++i) {
    sky::Object& o = world.create("Body" + std::to_string(i));
    o.set_position({random.range(-half, half), 0.0f, random.range(-half, half)});
    const glm::vec3 velocity{random.range(-8.0f, 8.0f), 0.0f, random.range(-8.0f, 8.0f)};
    auto& mover = o.add<Mover>();
    mover.half = half;
    mover.seeks_player = i % 4 == 0;
    if (physics) {
      o.add<sky::Rigidbody>().velocity = velocity;
      o.add<sky::SphereCollider>().radius = 0.6f;
    } else {
      mover.velocity = velocity;
      mover.self_driven = true;
    }
    if (i % 16 == 0) o.add<Blinker>();
  }
}

void run_field(benchmark::State& state, bool physics) {
  const size_t empty = g_live_bytes;
  sky::World world;
  populate(world, static_cast<int>(state.range(0)), physics);
  for (int i = 0; i < 60; ++i) world.tick(1.0f / 60.0f);  // settle: starts, first contacts
  state.counters["bytes_per_object"] =
      static_cast<double>(g_live_bytes - empty) / static_cast<double>(state.range(0));
  const size_t before = g_allocations;
  for (auto _ : state) world.tick(1.0f / 60.0f);
  state.counters["allocs_per_tick"] = benchmark::Counter(
      static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
  state.counters["objects"] = static_cast<double>(state.range(0));
}

void BM_FieldTick(benchmark::State& state) {
  run_field(state, true);
}
void BM_FieldTickNoPhysics(benchmark::State& state) {
  run_field(state, false);
}
void field_sizes(benchmark::internal::Benchmark* b) {
  for (int n : {500, 2000, 8000, 32000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_FieldTick)->Apply(field_sizes);
BENCHMARK(BM_FieldTickNoPhysics)->Apply(field_sizes);

}  // namespace
