#pragma once
// Flies drones of type 3 along a path tagged "WaypointsDroneType3" (see PathFollower).

#include "game/spawning/PathFollower.h"

namespace skylance {

class WaypointsDroneType3 : public PathFollower {
  SKY_COMPONENT(WaypointsDroneType3)
 public:
  WaypointsDroneType3() : PathFollower("WaypointsDroneType3") {}
};

}  // namespace skylance
