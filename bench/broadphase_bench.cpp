// Trigger detection for a field of moving colliders spread over the ocean plane at constant
// density, ours against a physics library's two broadphases doing the same work on the same boxes
// each physics step: move everything, hand every box to the broadphase, and end the step with the
// pairs whose boxes overlap and the lists of pairs that began and ceased to overlap, each list in
// the order the colliders were enabled (the order trigger events are delivered in).
//
// The field: one boundary box over all of it (it pairs with everything, as the clean-up volume
// does), enemies (40 %, 3 m) coming down it (-z), player shots (50 %, 0.6 m) flying up it fast and
// fanned out, and enemy shots (10 %). The field's side grows with the square root of the count, so
// every collider meets about as many neighbours at 100 colliders as at 32,000. Whatever leaves the
// field comes back in at the opposite edge, as a destroyed object replaced by a new copy would.
// One benchmark iteration is one physics step of 0.02 s.
//
// `world_physics/N` runs the engine's whole physics step on such a field of objects (a rigid body,
// a trigger and a listener on each): integration, trigger detection and event delivery, with a
// counter of heap allocations per step (the program counts them by replacing the global
// allocation functions).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/broadphase.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_changes.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"

namespace {
int64_t heap_allocations = 0;  // the program is single-threaded
}  // namespace

void* operator new(std::size_t size) {
  ++heap_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The compiler takes these for the library's own and would warn that free() meets new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr float kStep = 0.02f;          // seconds per physics step
constexpr float kAreaPerCollider = 20;  // square metres of ocean per collider

struct Body {
  glm::vec3 position;
  glm::vec3 velocity;  // metres per second
  glm::vec3 half;      // metres
  sky::Aabb box() const { return {position - half, position + half}; }
};

class Field {
 public:
  explicit Field(int count) : half_side_(0.5f * std::sqrt(float(count) * kAreaPerCollider)) {
    std::mt19937 rng(2024);
    const auto unit = [&rng] { return float(rng() >> 8) / float(1 << 24); };
    const auto across = [&] { return (unit() * 2 - 1) * half_side_; };
    bodies_.push_back({{0, 0, 0}, {0, 0, 0}, {half_side_ + 5, 20, half_side_ + 5}});
    for (int i = 1; i < count; ++i) {
      const float kind = unit();
      Body b{{across(), unit() * 8 - 4, across()}, {}, {0.3f, 0.3f, 0.3f}};
      if (kind < 0.4f) {  // an enemy, 3 m across, coming down at 8 to 15 m/s
        b.velocity = {unit() - 0.5f, 0, -8 - unit() * 7};
        b.half = {1.5f, 1, 1.5f};
      } else if (kind < 0.9f) {  // a player shot at 60 m/s
        b.velocity = {unit() * 30 - 15, 0, 60};
      } else {  // an enemy shot at 20 m/s
        b.velocity = {0, 0, -20};
      }
      bodies_.push_back(b);
    }
  }

  void step() {
    for (size_t i = 1; i < bodies_.size(); ++i) {
      Body& b = bodies_[i];
      b.position += b.velocity * kStep;
      for (int axis : {0, 2}) {
        if (b.position[axis] > half_side_) b.position[axis] -= 2 * half_side_;
        if (b.position[axis] < -half_side_) b.position[axis] += 2 * half_side_;
      }
    }
  }

  const std::vector<Body>& bodies() const { return bodies_; }

 private:
  float half_side_;
  std::vector<Body> bodies_;
};

// What every contender ends a step with. Pairs are (earlier, later) collider by enabling order.
struct Counts {
  int64_t pairs = 0, enters = 0, exits = 0;
};

void report(benchmark::State& state, const Counts& c) {
  const auto mean = benchmark::Counter::kAvgIterations;
  state.counters["pairs"] = benchmark::Counter(double(c.pairs), mean);
  state.counters["enters"] = benchmark::Counter(double(c.enters), mean);
  state.counters["exits"] = benchmark::Counter(double(c.exits), mean);
}

void BM_Ours(benchmark::State& state) {
  Field field(int(state.range(0)));
  sky::Broadphase broadphase;
  std::vector<sky::Aabb> boxes;
  std::vector<sky::ContactPair> touching, next, enters, exits;
  Counts counts;
  const auto run_step = [&] {
    field.step();
    boxes.clear();
    for (const Body& b : field.bodies()) boxes.push_back(b.box());
    next.clear();
    broadphase.find_pairs(boxes, next);
    enters.clear();
    exits.clear();
    sky::contact_changes(touching, next, exits, enters);
    touching.swap(next);
  };
  for (int warm = 0; warm < 10; ++warm) run_step();
  for (auto _ : state) {
    run_step();
    counts.pairs += int64_t(touching.size());
    counts.enters += int64_t(enters.size());
    counts.exits += int64_t(exits.size());
  }
  report(state, counts);
}

btVector3 bt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}

bool meet(const sky::Aabb& a, const sky::Aabb& b) {
  return sky::overlaps(a, b);
}

// The library's broadphases keep their pairs between steps, for boxes that may overlap (enlarged
// or rounded boxes). Each step every kept pair is checked against this step's and the last step's
// boxes: a pair whose boxes meet now and did not then began, and the other way round ceased; a
// pair the library drops is told to this callback, and ceased if its boxes met in the last step
// and it was not taken back later in the step (the axis sweep drops and takes back pairs as it
// moves the ends past one another). The few changes are then sorted into enabling order.
class Changes : public btOverlappingPairCallback {
 public:
  std::vector<sky::Aabb> was, now;  // each collider's box in the last step and in this one
  std::vector<sky::Broadphase::Pair> enters, exits, dropped;

  static sky::Broadphase::Pair key(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    const auto i = uint32_t(reinterpret_cast<uintptr_t>(a->m_clientObject));
    const auto j = uint32_t(reinterpret_cast<uintptr_t>(b->m_clientObject));
    return {std::min(i, j), std::max(i, j)};
  }
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy*, btBroadphaseProxy*) override {
    return nullptr;
  }
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override {
    const auto [i, j] = key(a, b);
    if (meet(was[i], was[j])) dropped.push_back({i, j});
    return nullptr;
  }
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
};

template <class MakeBroadphase>
void peer(benchmark::State& state, MakeBroadphase make) {
  Field field(int(state.range(0)));
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  auto broadphase = make();
  Changes changes;
  std::vector<btBroadphaseProxy*> proxies;
  for (const Body& b : field.bodies()) {
    const sky::Aabb box = b.box();
    // The client object is the collider's enabling order.
    void* order = reinterpret_cast<void*>(uintptr_t(proxies.size()));
    proxies.push_back(broadphase->createProxy(bt(box.min), bt(box.max), BOX_SHAPE_PROXYTYPE, order,
                                              int(btBroadphaseProxy::DefaultFilter),
                                              int(btBroadphaseProxy::AllFilter), &dispatcher));
    changes.now.push_back(box);
  }
  changes.was = changes.now;
  // Told of dropped pairs from here on: building the proxies drops some on the way.
  broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(&changes);
  int64_t touching = 0;
  const auto run_step = [&] {
    field.step();
    changes.was.swap(changes.now);
    changes.enters.clear();
    changes.exits.clear();
    changes.dropped.clear();
    const auto& bodies = field.bodies();
    for (size_t i = 0; i < bodies.size(); ++i) {
      changes.now[i] = bodies[i].box();
      broadphase->setAabb(proxies[i], bt(changes.now[i].min), bt(changes.now[i].max), &dispatcher);
    }
    broadphase->calculateOverlappingPairs(&dispatcher);
    btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
    const btBroadphasePairArray& array = cache->getOverlappingPairArray();
    touching = 0;
    for (int k = 0; k < cache->getNumOverlappingPairs(); ++k) {
      const auto [i, j] = Changes::key(array[k].m_pProxy0, array[k].m_pProxy1);
      const bool now = meet(changes.now[i], changes.now[j]);
      const bool was = meet(changes.was[i], changes.was[j]);
      touching += now;
      if (now && !was) changes.enters.push_back({i, j});
      if (was && !now) changes.exits.push_back({i, j});
    }
    std::sort(changes.dropped.begin(), changes.dropped.end());
    const auto last = std::unique(changes.dropped.begin(), changes.dropped.end());
    for (auto p = changes.dropped.begin(); p != last; ++p)
      if (!cache->findPair(proxies[p->first], proxies[p->second])) changes.exits.push_back(*p);
    std::sort(changes.enters.begin(), changes.enters.end());
    std::sort(changes.exits.begin(), changes.exits.end());
  };
  for (int warm = 0; warm < 10; ++warm) run_step();
  Counts counts;
  for (auto _ : state) {
    run_step();
    counts.pairs += touching;
    counts.enters += int64_t(changes.enters.size());
    counts.exits += int64_t(changes.exits.size());
  }
  report(state, counts);
  broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
  for (btBroadphaseProxy* p : proxies) broadphase->destroyProxy(p, &dispatcher);
}

void BM_BulletDynamicTree(benchmark::State& state) {
  peer(state, [] { return std::make_unique<btDbvtBroadphase>(); });
}

void BM_BulletAxisSweep(benchmark::State& state) {
  const float reach = 0.5f * std::sqrt(float(state.range(0)) * kAreaPerCollider) + 10;
  peer(state, [reach] {
    // World bounds a little wider than the field; no ray accelerator (nothing casts rays). The
    // 32-bit variant, as 16 bits of handles cannot hold the larger fields.
    return std::make_unique<bt32BitAxisSweep3>(btVector3(-reach, -30, -reach),
                                               btVector3(reach, 30, reach), 40000u, nullptr, true);
  });
}

// Hears every contact, as the game's shots and enemies do.
class Listener : public sky::Component {
  SKY_COMPONENT(Listener)
 public:
  int64_t contacts = 0;
  void on_trigger_enter(sky::Collider&) override { ++contacts; }
  void on_trigger_exit(sky::Collider&) override { ++contacts; }
};

void BM_WorldPhysics(benchmark::State& state) {
  const Field field(int(state.range(0)));
  const float half_side = field.bodies()[0].half.x - 5;
  sky::World world;
  std::vector<sky::Object*> objects;
  for (const Body& b : field.bodies()) {
    sky::Object& o = world.create("Body" + std::to_string(objects.size()));
    o.set_position(b.position);
    o.add<sky::Rigidbody>().velocity = b.velocity;
    o.add<sky::BoxCollider>().size = 2.0f * b.half;
    o.add<Listener>();
    objects.push_back(&o);
  }
  world.flush_created();
  const auto run_step = [&] {
    world.physics().step(world, kStep);
    // Whatever left the field comes back in at the opposite edge.
    for (size_t i = 1; i < objects.size(); ++i) {
      glm::vec3 p = objects[i]->position();
      if (std::abs(p.x) <= half_side && std::abs(p.z) <= half_side) continue;
      for (int axis : {0, 2}) {
        if (p[axis] > half_side) p[axis] -= 2 * half_side;
        if (p[axis] < -half_side) p[axis] += 2 * half_side;
      }
      objects[i]->set_position(p);
    }
  };
  // Long enough for every kept buffer to reach the largest step it will meet.
  for (int warm = 0; warm < 100; ++warm) run_step();
  const int64_t allocations_before = heap_allocations;
  for (auto _ : state) run_step();
  state.counters["allocs_per_step"] = benchmark::Counter(
      double(heap_allocations - allocations_before), benchmark::Counter::kAvgIterations);
  state.counters["pairs"] = double(world.physics().overlapping_pairs());
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {100, 500, 2000, 8000, 32000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Ours)->Name("ours")->Apply(sizes);
BENCHMARK(BM_BulletDynamicTree)->Name("bullet_dbvt")->Apply(sizes);
BENCHMARK(BM_BulletAxisSweep)->Name("bullet_sap")->Apply(sizes);
BENCHMARK(BM_WorldPhysics)->Name("world_physics")->Apply(sizes);

}  // namespace
