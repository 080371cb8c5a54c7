#pragma once
// The gun of an ordinary enemy: from `delay` seconds after the enemy starts, a volley every
// `fireRate` seconds, one shot from each muzzle in order, along the muzzle's forward axis. At
// start it stamps the enemy's damage on the shot template, so every later copy carries it; when
// enemies share one template, the last one to start sets the damage for all.

#include <vector>

#include "engine/world/world.h"
#include "game/enemies/EnemyShot.h"

namespace skylance {

class EnemyAttack : public sky::Component {
  SKY_COMPONENT(EnemyAttack)
 public:
  sky::Ref<sky::Object> shot;                     // template, usually carrying an EnemyShot
  std::vector<sky::Ref<sky::Object>> shotSpawns;  // the muzzles
  float fireRate = 0.0f;                          // seconds between volleys; above 0
  float delay = 0.0f;                             // seconds from start to the first volley
  sky::Ref<sky::Object> PlayerExplosion;          // authored, unused by the gun
  int EnemyDamagePoint = 0;                       // damage of one shot; spawners write it

  void reflect(sky::Fields& f) override;
  void on_start() override;

  // One volley.
  void Fire();

 private:
  sky::Ref<EnemyShot> enemyShot;  // the shot template's EnemyShot
};

}  // namespace skylance
