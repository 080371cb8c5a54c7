#pragma once
// Health pickup: the ship's hull gains HitpointUp when it is damaged, with no cap at the full hull
// (95 of 100 plus 50 is 145); at full health it is still collected and gives nothing.

#include "game/core/GameController.h"
#include "game/pickups/Pickup.h"

namespace skylance {

class HPUP : public Pickup {
  SKY_COMPONENT(HPUP)
 public:
  float HitpointUp = 0.0f;
  int SparkzValue = 0;  // authored alongside the coin pickup's layout; unused here
  sky::Ref<GameController> gameController;  // found at start
  sky::Ref<sky::Object> PickUpEffect;       // template, copied at collection
  sky::Ref<AudioManager> audioManager;      // found at start

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;

 private:
  void PickUp(sky::Collider& Player);
};

}  // namespace skylance
