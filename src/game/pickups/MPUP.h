#pragma once
// Coin pickup: power for the ship's power bar (only below full and while no boost drains it) and
// SparkzValue Sparkz paid through the game controller, which banks them at once. The Sparkz are
// paid even when no power is taken.

#include "game/pickups/HullPickup.h"

namespace skylance {

class MPUP : public HullPickup {
  SKY_COMPONENT(MPUP)
 public:
  float MPpointUp = 0.0f;

  void reflect(sky::Fields& f) override;

 private:
  void PickUp(sky::Collider& Player) override;
};

}  // namespace skylance
