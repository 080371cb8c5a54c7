/*
 * Moves the object towards one chosen waypoint in the late frame step; the frames that end close
 * enough to it run the wait down, and a spent wait draws the next waypoint.
 */
#include "game/spawning/WaypointsSentinel.h"

#include <glm/geometric.hpp>

#include "engine/math/math.h"

namespace skylance {

void WaypointsSentinel::reflect(sky::Fields& f) {
  PathBinding::reflect(f);
  f("StartTime", StartTime);
  f("WaitTime", WaitTime);
}

void WaypointsSentinel::on_start() {
  bind();
  currentWP = random_waypoint();
  WaitTime = StartTime;
}

void WaypointsSentinel::on_late_frame() {
  const sky::Object* waypoint = current_waypoint();
  if (!waypoint) return;
  const glm::vec3 target = waypoint->position();
  const glm::vec3 at = sky::move_towards(object().position(), target, Speed * time().delta);
  object().set_position(at);
  if (glm::distance(at, target) < Accuracy) GetToTheWaypoint();
}

void WaypointsSentinel::GetToTheWaypoint() {
  // With StartTime 1 and frames of 0.25 s, four frames bring WaitTime to 0 and the fifth picks the
  // next waypoint.
  if (WaitTime <= 0.0f) {
    currentWP = random_waypoint();
    WaitTime = StartTime;
  } else {
    WaitTime -= time().delta;
  }
}

int WaypointsSentinel::random_waypoint() {
  return world().random().range(0, static_cast<int>(Waypoints.size()));
}

}  // namespace skylance
