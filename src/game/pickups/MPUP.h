#pragma once
// Coin pickup: power for the ship's power bar (only below full and while no boost drains it) and
// SparkzValue Sparkz paid through the game controller, which banks them at once. The Sparkz are
// paid even when no power is taken.

#include "game/core/GameController.h"
#include "game/pickups/Pickup.h"

namespace skylance {

class MPUP : public Pickup {
  SKY_COMPONENT(MPUP)
 public:
  float MPpointUp = 0.0f;
  int SparkzValue = 0;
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
