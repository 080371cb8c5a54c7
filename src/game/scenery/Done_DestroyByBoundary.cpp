#include "game/scenery/Done_DestroyByBoundary.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/physics/physics.h"

namespace skylance {

namespace {

bool exempt(const sky::Object& o) {
  return o.tag() == "Hierarchy";
}

// Units between two boxes along the shortest way; 0 when they touch or overlap.
float gap(const sky::Aabb& a, const sky::Aabb& b) {
  const glm::vec3 apart = glm::max(glm::max(a.min - b.max, b.min - a.max), glm::vec3(0.0f));
  return glm::length(apart);
}

}  // namespace

void Done_DestroyByBoundary::on_trigger_exit(sky::Collider& other) {
  sky::Object& leaving = other.object();
  if (exempt(leaving)) return;
  world().destroy(leaving);
}

void Done_DestroyByBoundary::on_trigger_enter(sky::Collider& other) {
  if (outsiders_.empty()) return;
  const sky::Handle entered = other.handle();
  std::erase_if(outsiders_, [&](const Outsider& o) { return o.collider.handle() == entered; });
}

void Done_DestroyByBoundary::on_physics_step() {
  const sky::Collider* volume = object().get<sky::Collider>();
  if (!volume || !volume->is_active_and_enabled()) return;
  const sky::Shape shape = volume->world_shape();
  const sky::Aabb box = sky::bounds(shape);
  judge_outsiders(box);
  watch_arrivals(*volume, shape, box);
}

void Done_DestroyByBoundary::judge_outsiders(const sky::Aabb& box) {
  std::erase_if(outsiders_, [&](Outsider& o) {
    const sky::Collider* c = o.collider.get();
    // Gone, or out of play for now: one activated again is watched as it reappears.
    if (!c || !c->is_active_and_enabled()) return true;
    const float d = gap(sky::bounds(c->world_shape()), box);
    if (d > o.closest + kAwayMargin) {
      world().destroy(c->object());
      return true;
    }
    o.closest = std::min(o.closest, d);
    return false;
  });
}

void Done_DestroyByBoundary::watch_arrivals(const sky::Collider& volume, const sky::Shape& shape,
                                            const sky::Aabb& box) {
  const sky::Physics& physics = world().physics();
  const std::vector<sky::Handle>& arrivals = physics.arrivals();
  // The volume that has just come into play itself judges everything already there.
  const bool self_arrived =
      std::find(arrivals.begin(), arrivals.end(), volume.handle()) != arrivals.end();
  for (const sky::Handle h : self_arrived ? physics.colliders() : arrivals) {
    auto* c = static_cast<sky::Collider*>(world().resolve_component(h));
    if (!c || !c->is_active_and_enabled() || &c->object() == &object()) continue;
    if (exempt(c->object())) continue;
    const sky::Shape other = c->world_shape();
    if (sky::overlap(other, shape)) continue;  // inside or touching: the contacts take it
    outsiders_.push_back({c->ref_as<sky::Collider>(), gap(sky::bounds(other), box)});
  }
}

}  // namespace skylance
