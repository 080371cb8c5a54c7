#pragma once
// A sentinel hovering between the waypoints of the path tagged "WaypointsSentinel": it glides
// straight to a randomly chosen waypoint (never turning), waits there a little more than
// `StartTime` seconds (the countdown runs only within `Accuracy` of it), then picks the next at
// random, possibly the same one. It never ends by itself. Without a path, or once its path is
// removed, it holds where it is.

#include "game/spawning/PathBinding.h"

namespace skylance {

class WaypointsSentinel : public PathBinding {
  SKY_COMPONENT(WaypointsSentinel)
 public:
  WaypointsSentinel() : PathBinding("WaypointsSentinel") {}

  float StartTime = 0.0f;  // seconds of hovering at each waypoint

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_late_frame() override;

 private:
  void GetToTheWaypoint();
  int random_waypoint();

  float WaitTime = 0.0f;  // hovering time left, seconds
};

}  // namespace skylance
