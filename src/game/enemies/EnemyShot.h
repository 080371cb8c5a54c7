#pragma once
// The straight-flying enemy projectile. It flies along its own forward axis, is stopped by the
// ship's shield and hurts the ship's hull (tag "Player") when it reaches it. Enemies and
// boundaries do not stop it: it flies through them, and the boundary clean-up removes it.

#include "engine/world/world.h"
#include "game/player/PlayerHP.h"

namespace skylance {

class EnemyShot : public sky::Component {
  SKY_COMPONENT(EnemyShot)
 public:
  float ShotDamagePoint = 0.0f;  // written on the template by the component that fires it
  sky::Ref<PlayerHP> playerHP;   // the hull on the object tagged "Player"; empty when gone
  sky::Ref<sky::Object> player;  // the object tagged "Player"
  float speed = 0.0f;            // units per second

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_physics_step() override;
  void on_trigger_enter(sky::Collider& other) override;

  // Hurts playerHP by ShotDamagePoint; nothing when there is no hull to hurt.
  void DealDamage();

 private:
  bool spent_ = false;  // hit the ship or a shield; waiting for removal
};

}  // namespace skylance
