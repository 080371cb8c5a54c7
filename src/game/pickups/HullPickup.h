#pragma once
// What the health and coin pickups share: a collider on the object tagged "Player" collects them,
// they find the game controller and the cue player at start, and a copy of their effect is left
// where they were collected.

#include "game/core/GameController.h"
#include "game/pickups/Pickup.h"

namespace skylance {

class HullPickup : public Pickup {
  SKY_COMPONENT_BASE(HullPickup)
 public:
  int SparkzValue = 0;  // paid by the coin pickup; the health pickup has it authored, unused
  sky::Ref<GameController> gameController;  // found at start
  sky::Ref<sky::Object> PickUpEffect;       // template, copied at collection
  sky::Ref<AudioManager> audioManager;      // found at start

  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;

 protected:
  // The fields above under their content names; content lists them after the pickup's amount.
  void reflect_shared(sky::Fields& f);
  // `Player` is a collider on an object tagged "Player".
  virtual void PickUp(sky::Collider& Player) = 0;
};

}  // namespace skylance
