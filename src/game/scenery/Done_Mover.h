#pragma once
// A drone flying along its own forward axis (see OwnAxisMover); hazard spawners write `speed`.

#include "game/scenery/OwnAxisMover.h"

namespace skylance {

class Done_Mover : public OwnAxisMover {
  SKY_COMPONENT(Done_Mover)
};

}  // namespace skylance
