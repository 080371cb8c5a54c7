#include "app/sightings.h"

#include <glm/geometric.hpp>

namespace skylance_app {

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
  if (const sky::Rigidbody* body = o.get<sky::Rigidbody>())
    if (glm::length(body->velocity) > 0.0f) return body->velocity;
  if (!s.seen_before || dt <= 0.0f) return glm::vec3(0.0f);
  return (now - s.before) / dt;
}

}  // namespace skylance_app
