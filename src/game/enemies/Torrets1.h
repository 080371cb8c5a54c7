#pragma once
// A turret with the aimed guns' target search. While it has a target it turns its turning part
// towards it about the vertical axis only and fires a volley, one copy of `CannonShot` from each
// muzzle in order with one "Rockets" cue, every `WaitForNextFire` seconds; the first volley comes
// in the first frame with a target.

#include <vector>

#include "game/core/AudioManager.h"
#include "game/enemies/AimedGun.h"
#include "game/enemies/EnemyShot.h"

namespace skylance {

class Torrets1 : public AimedGun {
  SKY_COMPONENT(Torrets1)
 public:
  // Seconds between volleys; the countdown runs in 64-bit reals (see fireCountDown). 0 fires a
  // volley every frame while engaged.
  float WaitForNextFire = 0.0f;
  sky::Ref<sky::Object> PartToRotate;  // the head and barrel, turned about the vertical axis
  float TurnSpeed = 0.0f;              // fraction per second of the remaining turn
  std::vector<sky::Ref<sky::Object>> SpawnPositions;  // the muzzles, one shot each per volley
  sky::Ref<sky::Object> CannonShot;                   // template carrying an EnemyShot
  int EnemyDamagePoint = 0;             // damage of one shot, stamped on the template at start
  sky::Ref<AudioManager> audioManager;  // found at start on the object tagged "AudioManager"
  sky::Ref<sky::Object> _audiomanagerObject;  // that object

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

  // One volley: a shot from every muzzle in order, then "Rockets" once.
  void Shoot();

 private:
  void TurnTowardsTarget();

  double fireCountDown = 0.0;     // seconds until the next volley; the frame time is widened first
  sky::Ref<EnemyShot> enemyShot;  // the EnemyShot of CannonShot
};

}  // namespace skylance
