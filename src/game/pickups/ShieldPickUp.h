#pragma once
// Shield pickup: the hull's touch raises the ship's shield. The ship controller is looked up
// again at every contact, as the ship may have been replaced or lost since.

#include "game/pickups/Pickup.h"

namespace skylance {

class ShieldPickUp : public Pickup {
  SKY_COMPONENT(ShieldPickUp)
 public:
  sky::Ref<PlayerController2> playerController;  // found by type

  void reflect(sky::Fields& f) override { f("playerController", playerController); }
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;
};

}  // namespace skylance
