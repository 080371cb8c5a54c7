#pragma once
// Marks the shield shell around the ship. Enemy shots and missiles recognise the shell by its tag
// "Shield"; this marker has no fields and no behaviour of its own.

#include "engine/world/world.h"

namespace skylance {

class shield : public sky::Component {
  SKY_COMPONENT(shield)
};

}  // namespace skylance
