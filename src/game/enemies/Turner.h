#pragma once
// A marker on authored turning parts; it has no fields and does nothing.

#include "engine/world/world.h"

namespace skylance {

class Turner : public sky::Component {
  SKY_COMPONENT(Turner)
};

}  // namespace skylance
