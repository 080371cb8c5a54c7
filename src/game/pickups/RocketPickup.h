#pragma once
// Rocket pickups: the hull's touch gives the ship RocketAmount rockets of one kind. The two kinds
// are twins that differ only in which rocket count they raise.

#include "game/pickups/Pickup.h"

namespace skylance {

class RocketPickup : public Pickup {
  SKY_COMPONENT_BASE(RocketPickup)
 public:
  float RocketAmount = 0.0f;
  sky::Ref<sky::Object> PickupEffect;            // template, copied at collection
  sky::Ref<sky::Object> Player;                  // the object tagged "PlayerPointer"
  sky::Ref<PlayerController2> PlayerController;  // the ship controller on it
  sky::Ref<AudioManager> audioManager;           // found at start

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;

 protected:
  virtual void Give(PlayerController2& ship) = 0;

 private:
  void FindShip();
};

class RocketTypeOnePickup : public RocketPickup {
  SKY_COMPONENT(RocketTypeOnePickup)
 protected:
  void Give(PlayerController2& ship) override { ship.AddRocketOne(RocketAmount); }
};

class RocketTypeTwoPickup : public RocketPickup {
  SKY_COMPONENT(RocketTypeTwoPickup)
 protected:
  void Give(PlayerController2& ship) override { ship.AddRocketTwo(RocketAmount); }
};

}  // namespace skylance
