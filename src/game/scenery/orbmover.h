#pragma once
// An orb launched straight ahead by its rigid body (see ForwardLaunch).

#include "game/scenery/ForwardLaunch.h"

namespace skylance {

class orbmover : public ForwardLaunch {
  SKY_COMPONENT(orbmover)
};

}  // namespace skylance
