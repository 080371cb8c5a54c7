#include "game/enemies/EnemyHP.h"

#include "engine/physics/collider.h"
#include "engine/render/visual.h"
#include "game/core/CameraShakes.h"
#include "game/enemies/find_tagged.h"
#include "game/player/PlayerController2.h"

namespace skylance {

void EnemyHP::reflect(sky::Fields& f) {
  f("miniDrone", miniDrone);
  f("Airjet", Airjet);
  f("helicopter", helicopter);
  f("explosion", explosion);
  f("scoreValue", scoreValue);
  f("enemyhealth", enemyhealth);
  f("currenthealth", currenthealth);
  f("Hit", Hit);
  f("PowerUps", PowerUps);
  f("HealthBar", HealthBar);
  f("camerashake", camerashake);
  f("MainCamera", MainCamera);
  f.op("TakeDamage", &EnemyHP::TakeDamage);
  f.op("DestroyEnemy", &EnemyHP::DestroyEnemy);
}

void EnemyHP::on_create() {
  audioManager = find_audio_manager(world());
}

void EnemyHP::on_start() {
  MainCamera = find_tagged_object(world(), "MainCamera");
  cameraShake = find_tagged<sky::CameraShaker>(world(), "MainCamera");
  // Taken once: a later change of the ship's damage does not reach an enemy already flying.
  ReadPlayerDamage();
  currenthealth = enemyhealth;
  gameController = find_tagged<GameController>(world(), "GameController");
}

// Enemies keep being made after the ship is lost, and a scene may start them before the ship:
// such an enemy reads the damage at the first shot that reaches it.
void EnemyHP::ReadPlayerDamage() {
  auto controller = find_tagged<PlayerController2>(world(), "PlayerPointer");
  if (!controller) return;
  playerDamage = controller->damagePerShot;
  playerDamageRead_ = true;
}

void EnemyHP::on_trigger_enter(sky::Collider& other) {
  if (destroyed_) return;
  sky::Object& body = other.object();
  const std::string& tag = body.tag();
  if (tag == "PlayerShot") {
    if (!playerDamageRead_) ReadPlayerDamage();
    TakeDamage(playerDamage);
    world().destroy(body);
  } else if (tag == "PlayerMissile") {
    missile = body.get_ref<HomingMissilePlayer>();
    if (!missile) return;
    missileDamage = missile->missileDamage;
    TakeDamage(missileDamage);
    world().destroy(body);
  }
  // "Boundary", "Enemy" and every other tag: nothing.
}

void EnemyHP::TakeDamage(float amount) {
  if (destroyed_) return;
  if (currenthealth > 0.0f) {
    currenthealth -= amount;
    play_cue(audioManager, "Hits");
    if (Hit) world().instantiate(*Hit, object().position(), object().rotation());
    sky::flash_visual(object());
    if (HealthBar) HealthBar->set_value(currenthealth / enemyhealth);
  }
  if (currenthealth <= 0.0f) {
    play_cue(audioManager, "EnemyDestroy");
    DestroyEnemy();
  }
}

void EnemyHP::DestroyEnemy() {
  if (destroyed_) return;
  destroyed_ = true;
  sky::Object& self = object();
  if (camerashake && cameraShake) kHitShake.on(*cameraShake);
  const glm::vec3 at = self.position();
  PowerUpSpawnPosition = {at.x, 0.0f, at.z};
  if (explosion) world().instantiate(*explosion, at, self.rotation());
  if (PowerUps) world().instantiate(*PowerUps, PowerUpSpawnPosition, self.rotation());
  if (gameController) {
    // Each flag counts by itself: an enemy flagged twice is two kills.
    if (miniDrone) gameController->TotalDroneDestroyed(1.0f);
    if (Airjet) gameController->TotalAirjetDestroyed(1.0f);
    if (helicopter) gameController->TotalHelicopterDestroyed(1.0f);
    gameController->AddScore(scoreValue);
  }
  world().destroy(self);
}

}  // namespace skylance
