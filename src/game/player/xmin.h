#pragma once
// An empty marker for the side of the flight band; the ship's x limits are its own tunables
// (XMIN, XMAX), so this marker has no fields and does nothing.

#include "engine/world/world.h"

namespace skylance {

class xmin : public sky::Component {
  SKY_COMPONENT(xmin)
};

}  // namespace skylance
