// Finding a component on an object by its type, as the game's per-frame code does: an object
// carrying what an enemy bolt carries (its shot, a trigger sphere, a rigid body and a look), asked
// for its exact type, for a base of it (Collider finds the sphere) and for a type it lacks. Each
// case asks 1,000 objects once; `per_lookup_ns` is one question.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/visual.h"
#include "engine/world/world.h"
#include "game/enemies/EnemyHP.h"
#include "game/enemies/EnemyShot.h"

namespace {

constexpr int kObjects = 1000;

template <class T>
void BM_Get(benchmark::State& state) {
  sky::World world;
  std::vector<const sky::Object*> objects;
  for (int i = 0; i < kObjects; ++i) {
    sky::Object& o = world.create("EnemyBolt");
    o.add<skylance::EnemyShot>();
    o.add<sky::SphereCollider>();
    o.add<sky::Rigidbody>();
    o.add<sky::Visual>();
    objects.push_back(&o);
  }
  size_t found = 0;
  for (auto _ : state)
    for (const sky::Object* o : objects) {
      T* t = o->get<T>();
      benchmark::DoNotOptimize(t);
      found += t != nullptr;
    }
  state.counters["per_lookup_ns"] =
      benchmark::Counter(static_cast<double>(kObjects) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
// The third component of four: the exact type, a base of the second, and one the object lacks
// (every component is tested).
BENCHMARK(BM_Get<sky::Rigidbody>)->Name("BM_Get/exact");
BENCHMARK(BM_Get<sky::Collider>)->Name("BM_Get/base");
BENCHMARK(BM_Get<skylance::EnemyHP>)->Name("BM_Get/absent");

}  // namespace
