#include "game/spawning/PathFollower.h"

#include <glm/geometric.hpp>

#include "engine/math/math.h"

namespace skylance {

void PathFollower::on_late_frame() {
  const sky::Object* waypoint = current_waypoint();
  if (!waypoint) return;  // no path, or it is gone: hold, as a sentinel does
  const float dt = time().delta;
  sky::Object& self = object();
  // Measured before this frame's move. On the waypoint itself the offset is zero and the look
  // rotation the identity: the flyer turns towards world forward for that frame.
  const glm::vec3 offset = waypoint->position() - self.position();
  self.set_rotation(sky::slerp(self.rotation(), sky::look_rotation(offset), dt * RotSpeed));
  if (glm::length(offset) < Accuracy) GetToTheWaypoint();
  self.translate({0.0f, 0.0f, Speed * dt});
}

void PathFollower::GetToTheWaypoint() {
  if (currentWP >= static_cast<int>(Waypoints.size()) - 1) world().destroy(object());
  ++currentWP;
}

}  // namespace skylance
