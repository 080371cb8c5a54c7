#pragma once
// What every enemy that uses a path shares: before its first frame it takes one path object of
// its kind's tag and that object's points as its waypoint list, for its whole life. The three
// forward flyers (PathFollower) and the hovering sentinel build on it.
//
// The path taken is one that will live: a path copy is removed a few seconds after the last enemy
// of its kind is gone, and a request once made stands, so an old copy may already be due to go
// while new enemies arrive. Of the active paths with the tag, the binding takes one with no
// removal due (else the one due last); among those, the path its wave spawner made for it
// (prefer_path), else the newest.
//
// A path may still be missing (no copy of its kind exists) or removed while followed (by anything
// else): current_waypoint() is then null, and nothing indexes the empty or dead list.

#include <string_view>
#include <vector>

#include "engine/world/world.h"

namespace skylance {

class PathBinding : public sky::Component {
  SKY_COMPONENT_BASE(PathBinding)
 public:
  std::vector<sky::Ref<sky::Object>> Waypoints;  // replaced before the first frame
  sky::Ref<sky::Object> _ParentWaypoint;         // the path object; replaced before the first frame
  float Speed = 0.0f;                            // world units per second
  float Accuracy = 0.0f;                         // arrival radius, world units
  float RotSpeed = 0.0f;                         // turn: interpolation factor per second

  void reflect(sky::Fields& f) override;
  void on_start() override { bind(); }

  // The path the wave spawner made for this enemy's phase; taken before others of the same
  // lifetime when it carries the tag searched. Call before the first frame.
  void prefer_path(sky::Ref<sky::Object> path) { preferred_ = path; }

 protected:
  // `path_tag` must outlive the component (a literal): copies share it.
  explicit PathBinding(std::string_view path_tag) : path_tag_(path_tag) {}

  // Takes the path (see above) and lists its points.
  void bind();
  // The waypoint being approached, or null when the path is gone or the index is off the list.
  sky::Object* current_waypoint() const;

  int currentWP = 0;  // index of the waypoint being approached

 private:
  sky::Object* choose_path() const;

  std::string_view path_tag_;
  sky::Ref<sky::Object> preferred_;
};

}  // namespace skylance
