#pragma once
// A shot, pickup or hazard launched straight ahead by its rigid body (see ForwardLaunch).

#include "game/scenery/ForwardLaunch.h"

namespace skylance {

class mover : public ForwardLaunch {
  SKY_COMPONENT(mover)
};

}  // namespace skylance
