#pragma once
// What the autopilot's eye keeps between frames: where each thing on screen was at the last two
// looks, and which things carry a rigid body whose velocity shows at once. Kept flat by the
// object's slot, so a sighting costs the same however many things are about: no hashing, and no
// allocation once the slots seen so far are held.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"

namespace skylance_app {

class Sightings {
 public:
  // A new look begins: once per frame, before its first sighting. A thing not sighted in a look
  // has no motion to tell at the next one.
  void begin_look(const sky::World& world);

  // How `o`, now at `now` (its position), moves, units per second: its body's velocity where it
  // has a moving one, else from where it was at the last look; 0 for a thing not seen then.
  // `dt`: seconds since that look.
  glm::vec3 velocity_of(const sky::Object& o, glm::vec3 now, float dt);

 private:
  struct Sight {
    uint32_t generation = 0;  // of the object last seen in this slot
    uint64_t look = 0;        // the look it was last seen at
    glm::vec3 at{0.0f};       // where, at that look
    glm::vec3 before{0.0f};   // where, at the look before it, if seen then
    bool seen_before = false;
  };
  struct Body {
    uint32_t generation = 0;
    uint64_t look = 0;  // the look this entry was made for
    const sky::Rigidbody* body = nullptr;
  };

  uint64_t look_ = 0;
  std::vector<Sight> sights_;  // by object slot
  std::vector<Body> bodies_;   // by object slot: the object's first rigid body at this look
};

}  // namespace skylance_app
