/*
 * Flies the boss between waypoints gathered from the scene at start, which replace any authored
 * list. on_late_frame moves it and, on frames that end within Accuracy of the goal, calls
 * GetToWaypoint, which counts the hold down or draws the next index. WaitTime therefore stands
 * still during the flight.
 */
#include "game/enemies/MainBossMovement.h"

#include <glm/geometric.hpp>

#include "engine/math/math.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

namespace {
void add_with_descendants(const sky::Object& o, std::vector<sky::Ref<sky::Object>>& out) {
  out.push_back(o.ref());
  for (const sky::Ref<sky::Object>& child : o.children())
    if (child) add_with_descendants(*child, out);
}
}  // namespace

void MainBossMovement::reflect(sky::Fields& f) {
  f("Waypoints", Waypoints);
  f("ParentWaypoint", ParentWaypoint);
  f("Speed", Speed);
  f("RotationSpeed", RotationSpeed);
  f("Accuracy", Accuracy);
  f("StartTime", StartTime);
  f("isAlive", isAlive);
}

void MainBossMovement::on_start() {
  isAlive = true;
  ParentWaypoint = find_tagged_object(world(), "WaypointsBoss");
  Waypoints.clear();
  if (ParentWaypoint) add_with_descendants(*ParentWaypoint, Waypoints);
}

void MainBossMovement::on_late_frame() {
  // Without a waypoint set, or with the waypoint gone, the boss holds where it is.
  if (!isAlive || currentWP >= static_cast<int>(Waypoints.size())) return;
  const sky::Ref<sky::Object>& waypoint = Waypoints[static_cast<size_t>(currentWP)];
  if (!waypoint) return;
  sky::Object& self = object();
  const glm::vec3 goal = waypoint->position();
  self.set_position(sky::move_towards(self.position(), goal, Speed * time().delta));
  // Strictly less: Accuracy must be above 0, or a boss exactly on its goal never moves on.
  if (glm::distance(self.position(), goal) < Accuracy) GetToWaypoint();
}

void MainBossMovement::GetToWaypoint() {
  // With StartTime 1 and frames of 0.25 s, four frames near the goal bring WaitTime to 0 and the
  // fifth draws.
  if (WaitTime <= 0.0f) {
    currentWP = world().random().range(0, static_cast<int>(Waypoints.size()));
    WaitTime = StartTime;
  } else {
    WaitTime -= time().delta;
  }
}

}  // namespace skylance
