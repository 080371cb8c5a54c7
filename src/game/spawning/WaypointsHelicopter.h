#pragma once
// Flies helicopters along a path tagged "WaypointsHelicopter" (see PathFollower).

#include "game/spawning/PathFollower.h"

namespace skylance {

class WaypointsHelicopter : public PathFollower {
  SKY_COMPONENT(WaypointsHelicopter)
 public:
  WaypointsHelicopter() : PathFollower("WaypointsHelicopter") {}
};

}  // namespace skylance
