#pragma once
// The fire area: the ship fires its volleys while a finger holds it (see HeldTouchArea); the ship
// reads CanFire() each frame.

#include "game/player/HeldTouchArea.h"

namespace skylance {

class TouchAreaButton : public HeldTouchArea {
  SKY_COMPONENT(TouchAreaButton)
};

}  // namespace skylance
