// Trigger pair finding for a play area full of moving colliders, ours against a physics library's
// broadphases doing the same work on the same boxes each physics step.
//
// The scene: one boundary box around the whole play area (it pairs with everything, as the
// clean-up volume does), the player's ship weaving near z = 0, enemies (40 %) coming down the
// play area (-z), the player's shots (50 %) fanning out up it (+z) from the ship, and enemy shots
// (10 %). Whatever leaves the play area starts again at its spawn point, as a destroyed object
// replaced by a new copy would. One benchmark iteration is one physics step of 0.02 s: move
// everything, hand every box to the broadphase, collect the pairs whose boxes overlap.

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/broadphase.h"

namespace {

constexpr float kStep = 0.02f;  // seconds per physics step

struct Body {
  glm::vec3 origin;    // where its current flight began
  glm::vec3 velocity;  // metres per second
  glm::vec3 half;      // metres
  float lifetime;      // seconds from its spawn point to leaving the play area
  float age;           // seconds into the current flight
  glm::vec3 position() const { return origin + velocity * age; }
};

class PlayArea {
 public:
  explicit PlayArea(int count) {
    std::mt19937 rng(2024);
    const auto unit = [&rng] { return float(rng() >> 8) / float(1 << 24); };
    bodies_.push_back({{0, 0, 70}, {0, 0, 0}, {50, 20, 100}, 1e9f, 0});  // the boundary
    bodies_.push_back({{0, 0, 0}, {0, 0, 0}, {2, 0.5f, 2}, 1e9f, 0});    // the ship
    for (int i = 2; i < count; ++i) {
      const float kind = unit();
      Body b{};
      if (kind < 0.4f) {  // an enemy, 3 m across, coming down at 8 to 15 m/s
        b.origin = {unit() * 80 - 40, unit() * 8 - 4, 160};
        b.velocity = {unit() - 0.5f, 0, -8 - unit() * 7};
        b.half = {1.5f, 1, 1.5f};
      } else if (kind < 0.9f) {  // a player shot, fanned out ahead of the ship at 60 m/s
        b.origin = {unit() * 2 - 1, 0, 1};
        b.velocity = {unit() * 30 - 15, 0, 60};
        b.half = {0.3f, 0.3f, 0.3f};
      } else {  // an enemy shot at 20 m/s
        b.origin = {unit() * 80 - 40, unit() * 8 - 4, 150};
        b.velocity = {0, 0, -20};
        b.half = {0.3f, 0.3f, 0.3f};
      }
      b.lifetime = std::abs(170.0f / b.velocity.z);
      b.age = unit() * b.lifetime;  // the play area starts full
      bodies_.push_back(b);
    }
  }

  // One physics step. Whatever outlives its flight starts again at its spawn point, as a
  // destroyed object replaced by a new copy would; player shots start from the ship.
  void step() {
    time_ += kStep;
    bodies_[1].origin.x = 30.0f * std::sin(time_ * 0.7f);  // the ship weaves across
    for (size_t i = 2; i < bodies_.size(); ++i) {
      Body& b = bodies_[i];
      b.age += kStep;
      if (b.age < b.lifetime && std::abs(b.position().x) < 48) continue;
      b.age = 0;
      if (b.velocity.z > 50) b.origin.x = bodies_[1].origin.x + std::fmod(float(i), 2.0f) - 1;
    }
  }

  const std::vector<Body>& bodies() const { return bodies_; }

 private:
  std::vector<Body> bodies_;
  float time_ = 0.0f;
};

btVector3 bt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}

bool boxes_meet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  return a->m_aabbMin.x() <= b->m_aabbMax.x() && b->m_aabbMin.x() <= a->m_aabbMax.x() &&
         a->m_aabbMin.y() <= b->m_aabbMax.y() && b->m_aabbMin.y() <= a->m_aabbMax.y() &&
         a->m_aabbMin.z() <= b->m_aabbMax.z() && b->m_aabbMin.z() <= a->m_aabbMax.z();
}

void BM_SweepAndPrune(benchmark::State& state) {
  PlayArea area(int(state.range(0)));
  sky::Broadphase broadphase;
  std::vector<sky::Broadphase::Proxy> proxies;
  std::vector<sky::Broadphase::Pair> pairs;
  int64_t found = 0;
  const auto run_step = [&] {
    area.step();
    proxies.clear();
    const auto& bodies = area.bodies();
    for (size_t i = 0; i < bodies.size(); ++i) {
      const Body& b = bodies[i];
      proxies.push_back({uint32_t(i), {b.position() - b.half, b.position() + b.half}});
    }
    pairs.clear();
    broadphase.find_pairs(proxies, pairs);
    return int64_t(pairs.size());
  };
  for (int warm = 0; warm < 10; ++warm) run_step();
  for (auto _ : state) found += run_step();
  state.counters["pairs"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}

// The library's broadphases keep their pairs between steps and report boxes that may overlap
// (enlarged or rounded boxes); the pairs whose boxes really overlap are then picked out, so both
// sides end each step with the same set.
template <class MakeBroadphase>
void peer(benchmark::State& state, MakeBroadphase make) {
  PlayArea area(int(state.range(0)));
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  auto broadphase = make();
  std::vector<btBroadphaseProxy*> proxies;
  for (const Body& b : area.bodies()) {
    proxies.push_back(broadphase->createProxy(
        bt(b.position() - b.half), bt(b.position() + b.half), BOX_SHAPE_PROXYTYPE, nullptr,
        int(btBroadphaseProxy::DefaultFilter), int(btBroadphaseProxy::AllFilter), &dispatcher));
  }
  int64_t found = 0;
  const auto run_step = [&] {
    area.step();
    const auto& bodies = area.bodies();
    for (size_t i = 0; i < bodies.size(); ++i) {
      const Body& b = bodies[i];
      broadphase->setAabb(proxies[i], bt(b.position() - b.half), bt(b.position() + b.half),
                          &dispatcher);
    }
    broadphase->calculateOverlappingPairs(&dispatcher);
    btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
    const btBroadphasePairArray& array = cache->getOverlappingPairArray();
    int64_t meeting = 0;
    for (int k = 0; k < cache->getNumOverlappingPairs(); ++k) {
      meeting += boxes_meet(array[k].m_pProxy0, array[k].m_pProxy1);
    }
    return meeting;
  };
  for (int warm = 0; warm < 10; ++warm) run_step();
  for (auto _ : state) found += run_step();
  state.counters["pairs"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
  for (btBroadphaseProxy* p : proxies) broadphase->destroyProxy(p, &dispatcher);
}

void BM_PeerDynamicTree(benchmark::State& state) {
  peer(state, [] { return std::make_unique<btDbvtBroadphase>(); });
}

void BM_PeerAxisSweep(benchmark::State& state) {
  peer(state, [] {
    // World bounds a little wider than the boundary box; no ray accelerator (nothing casts rays).
    return std::make_unique<btAxisSweep3>(btVector3(-60, -30, -40), btVector3(60, 30, 180),
                                          uint16_t(16384), nullptr, true);
  });
}

// A fixed number of physics steps per size, so that every contender meets the same scenes and
// reports the same mean pair count.
BENCHMARK(BM_SweepAndPrune)->Arg(100)->Iterations(20000);
BENCHMARK(BM_SweepAndPrune)->Arg(1000)->Iterations(2000);
BENCHMARK(BM_SweepAndPrune)->Arg(5000)->Iterations(500);
BENCHMARK(BM_PeerDynamicTree)->Arg(100)->Iterations(20000);
BENCHMARK(BM_PeerDynamicTree)->Arg(1000)->Iterations(2000);
BENCHMARK(BM_PeerDynamicTree)->Arg(5000)->Iterations(500);
BENCHMARK(BM_PeerAxisSweep)->Arg(100)->Iterations(20000);
BENCHMARK(BM_PeerAxisSweep)->Arg(1000)->Iterations(2000);
BENCHMARK(BM_PeerAxisSweep)->Arg(5000)->Iterations(500);

}  // namespace
