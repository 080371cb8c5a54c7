#pragma once
// A hazard flying along its own forward axis (see OwnAxisMover); hazard spawners write `speed`.

#include "game/scenery/OwnAxisMover.h"

namespace skylance {

class objectspacemover : public OwnAxisMover {
  SKY_COMPONENT(objectspacemover)
};

}  // namespace skylance
