#pragma once
// What every enemy that uses a path shares: before its first frame it finds one path object by
// its kind's tag and takes that object's points as its waypoint list, for its whole life. The
// three forward flyers (PathFollower) and the hovering sentinel build on it.
//
// A path may be missing (no copy of its kind exists yet) or removed while followed (its remover
// destroys it, and its waypoints with it): current_waypoint() is then null, and nothing indexes
// the empty or dead list.

#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace skylance {

class PathBinding : public sky::Component {
 public:
  std::vector<sky::Ref<sky::Object>> Waypoints;  // replaced before the first frame
  sky::Ref<sky::Object> _ParentWaypoint;         // the path object; replaced before the first frame
  float Speed = 0.0f;                            // world units per second
  float Accuracy = 0.0f;                         // arrival radius, world units
  float RotSpeed = 0.0f;                         // turn: interpolation factor per second

  void reflect(sky::Fields& f) override;
  void on_start() override { bind(); }

 protected:
  // `path_tag` must outlive the component (a literal): copies share it.
  explicit PathBinding(std::string_view path_tag) : path_tag_(path_tag) {}

  // Finds the first active object tagged with the path tag and lists its points.
  void bind();
  // The waypoint being approached, or null when the path is gone or the index is off the list.
  sky::Object* current_waypoint() const;

  int currentWP = 0;  // index of the waypoint being approached

 private:
  std::string_view path_tag_;
};

}  // namespace skylance
