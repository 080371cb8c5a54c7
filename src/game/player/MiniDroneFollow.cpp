/*
 * Looks up the followed object once by tag, then in each physics step moves along the present
 * heading before turning, so a turn first affects the next step's motion.
 */
#include "game/player/MiniDroneFollow.h"

#include <glm/geometric.hpp>

#include "engine/math/math.h"

namespace skylance {

void MiniDroneFollow::on_start() {
  sky::Object* found = world().find_with_tag(playerTag);
  player = found ? found->ref() : sky::Ref<sky::Object>();
}

void MiniDroneFollow::on_physics_step() {
  if (!player) return;
  sky::Object& self = object();
  const float step = time().physics_step;  // seconds
  const float d = glm::distance(self.position(), player->position());
  if (d < shortestDistance) {
    self.translate({0.0f, 0.0f, -moveSpeedback * step});
  } else {
    self.translate({0.0f, 0.0f, moveSpeedforward * step});
  }
  target = player;
  const glm::quat wanted = sky::look_rotation(target->position() - self.position());
  // The factor is a share of the remaining turn, not an angle: TurnSpeed 2 with a 0.02 s step
  // gives 0.04.
  const glm::quat turned = sky::slerp(self.rotation(), wanted, step * TurnSpeed);
  // Only the heading is kept: the follower never pitches or rolls.
  self.set_rotation(sky::euler_degrees({0.0f, sky::yaw_degrees(turned), 0.0f}));
}

}  // namespace skylance
