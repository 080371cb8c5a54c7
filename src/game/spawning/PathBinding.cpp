#include "game/spawning/PathBinding.h"

#include <tuple>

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
  sky::Object* path = choose_path();
  _ParentWaypoint = path ? path->ref() : sky::Ref<sky::Object>();
  Waypoints = path ? waypoint_list(*path) : std::vector<sky::Ref<sky::Object>>();
}

// Ranked by when the path goes (never first), then the spawner's own; the newest wins a tie
// (the search lists paths in creation order).
sky::Object* PathBinding::choose_path() const {
  const sky::Object* preferred = preferred_.get();
  sky::Object* best = nullptr;
  std::tuple<double, bool> best_rank;
  for (sky::Object* path : world().find_all_with_tag(path_tag_)) {
    const std::tuple<double, bool> rank{path->destroy_due(), path == preferred};
    if (!best || rank >= best_rank) {
      best = path;
      best_rank = rank;
    }
  }
  return best;
}

sky::Object* PathBinding::current_waypoint() const {
  // The path is tested first because the list keeps its size after the path is destroyed.
  if (!_ParentWaypoint || currentWP < 0 || currentWP >= static_cast<int>(Waypoints.size()))
    return nullptr;
  return Waypoints[static_cast<size_t>(currentWP)].get();
}

}  // namespace skylance
