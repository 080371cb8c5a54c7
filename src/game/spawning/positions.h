#pragma once
// An authoring marker: an editor draws a wire sphere of radius 1 at the object (spawn points,
// anchors). The running game ignores it.

#include "engine/world/world.h"

namespace skylance {

class positions : public sky::Component {
  SKY_COMPONENT(positions)
};

}  // namespace skylance
