#pragma once
// Gem pickup: Gem gems added to the saved balance at once. Only the very object found under
// "Player" at start collects it; another object tagged "Player" does not, and a gem made while
// the ship is gone can no longer be collected.

#include "game/pickups/Pickup.h"

namespace skylance {

class GemPickup : public Pickup {
  SKY_COMPONENT(GemPickup)
 public:
  sky::Ref<sky::Object> Player;         // found at start
  int Gem = 1;                          // gems per pickup
  float TotalGems = 0.0f;               // the balance written at the last collection
  sky::Ref<sky::Object> Pickupeffect;   // template, copied at collection
  sky::Ref<AudioManager> audioManager;  // found at start

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;
};

}  // namespace skylance
