#include "app/sightings.h"

#include <glm/geometric.hpp>

namespace skylance_app {

void Sightings::begin_look(const sky::World& world) {
  ++look_;
  for (const sky::Rigidbody* b : world.find_components<sky::Rigidbody>()) {
    const sky::Handle h = b->object_ref().handle();
    if (h.index >= bodies_.size()) bodies_.resize(h.index + 1);
    Body& entry = bodies_[h.index];
    // The first body of an object counts, as the object's own lookup would find it.
    if (entry.look == look_ && entry.generation == h.generation) continue;
    entry = {h.generation, look_, b};
  }
}

glm::vec3 Sightings::velocity_of(const sky::Object& o, glm::vec3 now, float dt) {
  const sky::Handle h = o.ref().handle();
  if (h.index >= sights_.size()) sights_.resize(h.index + 1);
  Sight& s = sights_[h.index];
  const bool same = s.generation == h.generation;
  // A second sighting in one look keeps what the first one learnt of the look before.
  if (!(same && s.look == look_)) {
    s.seen_before = same && s.look + 1 == look_;
    s.before = s.at;
    s.at = now;
    s.look = look_;
    s.generation = h.generation;
  }
  if (h.index < bodies_.size()) {
    const Body& b = bodies_[h.index];
    if (b.look == look_ && b.generation == h.generation && glm::length(b.body->velocity) > 0.0f)
      return b.body->velocity;
  }
  if (!s.seen_before || dt <= 0.0f) return glm::vec3(0.0f);
  return (now - s.before) / dt;
}

}  // namespace skylance_app
