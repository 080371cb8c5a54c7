#pragma once
// The forward flyers' path following (`WaypointsDroneType3`, `WaypointsHelicopter`,
// `WaypointsAirjetType2`, which differ only in the tag of the path they look for). After all
// per-frame work, the flyer turns towards its waypoint and always flies forward along its own
// axis; within `Accuracy` of a waypoint it moves on to the next, and at the last one its object
// is destroyed at the end of the frame (no score, no explosion: it left, it was not shot down).
// It never flies straight onto a waypoint, so a slow turn or a small radius can circle one.
// Without a path, or once its path is gone, it neither moves nor turns (it holds, under whatever
// carries it).

#include "game/spawning/PathBinding.h"

namespace skylance {

class PathFollower : public PathBinding {
  SKY_COMPONENT_BASE(PathFollower)
 public:
  void on_late_frame() override;

 protected:
  using PathBinding::PathBinding;

 private:
  void GetToTheWaypoint();
};

}  // namespace skylance
