#pragma once
// Flies airjets of type 2 along a path tagged "WaypointsAirjetType2" (see PathFollower).

#include "game/spawning/PathFollower.h"

namespace skylance {

class WaypointsAirjetType2 : public PathFollower {
  SKY_COMPONENT(WaypointsAirjetType2)
 public:
  WaypointsAirjetType2() : PathFollower("WaypointsAirjetType2") {}
};

}  // namespace skylance
