#pragma once
// The rear edge of the ship's flight band, advancing with the level.

#include "game/player/BandMarker.h"

namespace skylance {

class zmin : public BandMarker {
  SKY_COMPONENT(zmin)
};

}  // namespace skylance
