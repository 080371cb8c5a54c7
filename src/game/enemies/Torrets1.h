#pragma once
// A turret. Its target search is the tank's (nearest object tagged `playerTag` within `range`, at
// start and every 0.5 s, never dropped for distance). While it has a target it turns its turning
// part towards it about the vertical axis only and fires a volley, one copy of `CannonShot` from
// each muzzle in order with one "Rockets" cue, every `WaitForNextFire` seconds; the first volley
// comes in the first frame with a target.

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/AudioManager.h"
#include "game/enemies/EnemyShot.h"

namespace skylance {

class Torrets1 : public sky::Component {
  SKY_COMPONENT(Torrets1)
 public:
  sky::Ref<sky::Object> target;  // the current target; empty until one is taken
  float range = 0.0f;            // units: the farthest a target is taken at
  // Seconds between volleys; the countdown runs in 64-bit reals (see fireCountDown). 0 fires a
  // volley every frame while engaged.
  float WaitForNextFire = 0.0f;
  std::string playerTag = "Player";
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

  void UpdateTarget();
  // One volley: a shot from every muzzle in order, then "Rockets" once.
  void Shoot();

 private:
  void TurnTowardsTarget();

  double fireCountDown = 0.0;     // seconds until the next volley; the frame time is widened first
  sky::Ref<EnemyShot> enemyShot;  // the EnemyShot of CannonShot
};

}  // namespace skylance
