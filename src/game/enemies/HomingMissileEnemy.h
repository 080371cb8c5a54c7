#pragma once
// The enemies' homing missile. Each physics step it flies along its nose at constant speed and
// then turns towards the ship's hull by at most turnSpeed degrees, so its path lags its heading by
// one step and a shorter physics step turns it faster per second. Only the ship's shield stops
// it; it does no damage by itself. Without a target it flies straight on.

#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"

namespace skylance {

class HomingMissileEnemy : public sky::Component {
  SKY_COMPONENT(HomingMissileEnemy)
 public:
  sky::Ref<sky::Object> Target;  // the object tagged "Player", found at start
  float speed = 0.0f;            // units per second
  float turnSpeed = 0.0f;        // degrees per physics step at most

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_physics_step() override;
  void on_trigger_enter(sky::Collider& other) override;

 private:
  sky::Ref<sky::Rigidbody> rb;
};

}  // namespace skylance
