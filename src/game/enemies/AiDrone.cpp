#include "game/enemies/AiDrone.h"

#include <glm/geometric.hpp>

#include "engine/math/math.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

void AiDrone::reflect(sky::Fields& f) {
  f("RotSpeed", RotSpeed);
  f("MoveSpeed", MoveSpeed);
  f("awayfromplayer", awayfromplayer);
}

void AiDrone::on_start() {
  target = find_tagged_object(world(), "PlayerPointer");
}

void AiDrone::on_frame() {
  // Drones keep coming after the ship is lost: nothing to measure, turn to or chase.
  if (!target) return;
  sky::Object& self = object();
  const glm::vec3 toTarget = target->position() - self.position();
  const float distance = glm::length(toTarget);
  const float dt = time().delta;
  self.set_rotation(sky::slerp(self.rotation(), sky::look_rotation(toTarget), RotSpeed * dt));
  // Along the nose as it is after this frame's turn; the distance is the one before moving.
  if (distance > awayfromplayer) self.translate({0.0f, 0.0f, MoveSpeed * dt});
}

}  // namespace skylance
