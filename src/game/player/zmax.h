#pragma once
// The front edge of the ship's flight band, advancing with the level.

#include "game/player/BandMarker.h"

namespace skylance {

class zmax : public BandMarker {
  SKY_COMPONENT(zmax)
};

}  // namespace skylance
