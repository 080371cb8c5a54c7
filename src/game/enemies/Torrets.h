#pragma once
// A marker on authored turret objects; it has no fields and does nothing.

#include "engine/world/world.h"

namespace skylance {

class Torrets : public sky::Component {
  SKY_COMPONENT(Torrets)
};

}  // namespace skylance
