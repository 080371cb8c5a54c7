#pragma once
// Health pickup: the ship's hull gains HitpointUp when it is damaged, with no cap at the full hull
// (95 of 100 plus 50 is 145); at full health it is still collected and gives nothing.

#include "game/pickups/HullPickup.h"

namespace skylance {

class HPUP : public HullPickup {
  SKY_COMPONENT(HPUP)
 public:
  float HitpointUp = 0.0f;

  void reflect(sky::Fields& f) override;

 private:
  void PickUp(sky::Collider& Player) override;
};

}  // namespace skylance
