#pragma once
// Boost pickup: the hull's touch gives the ship one boost chosen by PowerupID (0 speed, 1 shield,
// 2 fire rate; any other value nothing). It is removed either way, also when there is no ship
// controller to boost.

#include "game/pickups/Pickup.h"

namespace skylance {

class PowerUPs : public Pickup {
  SKY_COMPONENT(PowerUPs)
 public:
  int PowerupID = 0;

  void reflect(sky::Fields& f) override { f("PowerupID", PowerupID); }
  void on_trigger_enter(sky::Collider& other) override;
};

}  // namespace skylance
