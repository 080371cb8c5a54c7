#pragma once
// The hull of an ordinary enemy (mini drones, helicopters, airjets, asteroids and the other
// enemies built on it). The ship's shots and homing rockets hurt it; at 0 or below it shakes the
// camera, explodes, drops its pickup, reports the kill by kind and its score to the game
// controller and removes its object.
//
// Destruction happens once: contacts that arrive after the killing one (a second shot of the
// same volley) before the object is removed at the end of the tick change nothing.

#include <glm/vec3.hpp>

#include "engine/fx/camera_shaker.h"
#include "engine/ui/slider.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"
#include "game/core/GameController.h"
#include "game/player/HomingMissilePlayer.h"

namespace skylance {

class EnemyHP : public sky::Component {
  SKY_COMPONENT(EnemyHP)
 public:
  // Which kill counters a destruction raises; each flag counts by itself.
  bool miniDrone = false;
  bool Airjet = false;
  bool helicopter = false;
  sky::Ref<sky::Object> explosion;  // template, copied where the enemy dies
  float scoreValue = 0.0f;
  float enemyhealth = 0.0f;         // full health; the hazard spawners write it on their templates
  float currenthealth = 0.0f;       // set to enemyhealth at start; may fall below 0
  sky::Ref<sky::Object> Hit;        // template, copied at the enemy on every damaging hit
  sky::Ref<sky::Object> PowerUps;   // the drop, always made when set
  sky::Ref<sky::Slider> HealthBar;  // shows currenthealth / enemyhealth when set
  bool camerashake = false;
  sky::Ref<sky::Object> MainCamera;  // replaced at start by the object tagged "MainCamera"

  void reflect(sky::Fields& f) override;
  void on_create() override;
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;

  // One hit: health falls (no clamping) with the hit cue, effect and bar while the enemy is
  // alive; at 0 or below the enemy is destroyed.
  void TakeDamage(float amount);
  // Shake, explosion, drop, kill report, score, removal; once per enemy.
  void DestroyEnemy();

 private:
  void ReadPlayerDamage();

  glm::vec3 PowerUpSpawnPosition{0.0f};
  sky::Ref<GameController> gameController;
  float playerDamage = 0.0f;
  bool playerDamageRead_ = false;  // false until a ship's shot damage was found
  sky::Ref<sky::CameraShaker> cameraShake;
  sky::Ref<AudioManager> audioManager;
  sky::Ref<HomingMissilePlayer> missile;
  float missileDamage = 0.0f;
  bool destroyed_ = false;
};

}  // namespace skylance
