#pragma once
// A homing rocket fired by the ship (tag "PlayerMissile"). At launch it picks a target once, by
// enemy kind; each physics step it flies along its nose and turns towards the target by a limited
// angle. With no target, or once the target is destroyed, it flies straight on. The enemy hull it
// hits reads missileDamage and destroys it.

#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"

namespace skylance {

class HomingMissilePlayer : public sky::Component {
  SKY_COMPONENT(HomingMissilePlayer)
 public:
  sky::Ref<sky::Object> Target;  // whose placement the rocket steers towards; empty when none
  float speed = 0.0f;            // units per second along the rocket's forward axis
  float turnSpeed = 0.0f;        // degrees per physics step at most; 0 or less flies straight
  float missileDamage = 0.0f;    // dealt to the enemy hull it hits
  sky::Ref<sky::Object> Enemy;   // the chosen enemy; searched at launch unless authored

  void reflect(sky::Fields& f) override {
    f("Target", Target);
    f("speed", speed);
    f("turnSpeed", turnSpeed);
    f("missileDamage", missileDamage);
    f("Enemy", Enemy);
  }
  // Takes its body and chooses the target.
  void on_start() override;
  void on_physics_step() override;

 private:
  sky::Ref<sky::Rigidbody> rb;
};

}  // namespace skylance
