/*
 * Ties an enemy to a tagged path object and its waypoints; bind() replaces both together, so
 * values loaded for them do not last.
 */
#include "game/spawning/PathBinding.h"

#include "game/spawning/waypoint_list.h"

namespace skylance {

void PathBinding::reflect(sky::Fields& f) {
  f("Waypoints", Waypoints);
  f("_ParentWaypoint", _ParentWaypoint);
  f("currentWP", currentWP);
  f("Speed", Speed);
  f("Accuracy", Accuracy);
  f("RotSpeed", RotSpeed);
}

void PathBinding::bind() {
  sky::Object* path = world().find_with_tag(path_tag_);
  _ParentWaypoint = path ? path->ref() : sky::Ref<sky::Object>();
  Waypoints = path ? waypoint_list(*path) : std::vector<sky::Ref<sky::Object>>();
}

sky::Object* PathBinding::current_waypoint() const {
  // The path is tested first because the list keeps its size after the path is destroyed.
  if (!_ParentWaypoint || currentWP < 0 || currentWP >= static_cast<int>(Waypoints.size()))
    return nullptr;
  return Waypoints[static_cast<size_t>(currentWP)].get();
}

}  // namespace skylance
