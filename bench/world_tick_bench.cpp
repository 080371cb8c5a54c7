// One frame of a busy mission: shots, enemies and pickups as moving trigger bodies that keep
// overlapping one another, with their frame and physics hooks. The field wraps objects around
// so that the load stays the same from frame to frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr float kHalfField = 60.0f;

// Keeps its object inside the field, as the boundary and the spawners do between them.
class WrapAround : public sky::Component {
  SKY_COMPONENT(WrapAround)
 public:
  int contacts = 0;
  void on_frame() override {
    glm::vec3 p = object().position();
    for (int axis : {0, 2}) {
      if (p[axis] > kHalfField) p[axis] -= 2.0f * kHalfField;
      if (p[axis] < -kHalfField) p[axis] += 2.0f * kHalfField;
    }
    object().set_position(p);
  }
  void on_trigger_enter(sky::Collider&) override { ++contacts; }
};

void populate(sky::World& world, int count) {
  sky::Random& random = world.random();
  for (int i = 0; i < count; ++i) {
    sky::Object& o = world.create("Body" + std::to_string(i));
    o.set_position(
        {random.range(-kHalfField, kHalfField), 0.0f, random.range(-kHalfField, kHalfField)});
    auto& body = o.add<sky::Rigidbody>();
    body.velocity = {random.range(-8.0f, 8.0f), 0.0f, random.range(-8.0f, 8.0f)};
    if (i % 3 == 0) {
      o.add<sky::BoxCollider>().size = glm::vec3(1.5f);
    } else {
      o.add<sky::SphereCollider>().radius = 0.6f;
    }
    o.add<WrapAround>();
  }
}

void BM_MissionFrame(benchmark::State& state) {
  sky::World world;
  populate(world, static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) world.tick(1.0f / 60.0f);  // settle: starts, first contacts
  for (auto _ : state) world.tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MissionFrame)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
