/*
 * Turns trigger contacts into score, damage and one death. A shot goes from on_trigger_enter
 * through TakeDamge, which lowers the health and updates the bar, to killenemy once nothing is
 * left. The killed_ flag is shared by all three and closes each of them after the death.
 */
#include "game/enemies/Boss.h"

#include "engine/fx/camera_shaker.h"
#include "engine/physics/collider.h"
#include "engine/render/visual.h"
#include "game/core/CameraShakes.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

void Boss::reflect(sky::Fields& f) {
  f("explosion", explosion);
  f("scoreValue", scoreValue);
  f("BossHealth", BossHealth);
  f("currenthealth", currenthealth);
  f("Hit", Hit);
  f("PlusHealth", PlusHealth);
  f("MissionCompletePanel", MissionCompletePanel);
  f("BossHealthBar", BossHealthBar);
  f.op("TakeDamge", &Boss::TakeDamge);
  f.op("killenemy", &Boss::killenemy);
}

void Boss::on_start() {
  currenthealth = BossHealth;
  gameController = find_game_controller(world());
}

void Boss::on_trigger_enter(sky::Collider& other) {
  // Tested only on entry, so the killing shot still scores although TakeDamge has set killed_ by
  // then.
  if (killed_) return;
  sky::Object& body = other.object();
  const std::string& tag = body.tag();
  if (tag == "Boundary" || tag == "Enemy") return;
  if (tag == "PlayerShot") {
    TakeDamge();
    world().destroy(body);
  }
  // Every other contact scores too, the killing shot included.
  if (gameController) gameController->AddScore(static_cast<float>(scoreValue));
}

void Boss::TakeDamge() {
  if (killed_) return;
  // Health of 120 runs 70, 20, -30, so the third shot kills. A boss starting at 0 skips the
  // division by BossHealth and dies at once.
  if (currenthealth > 0.0f) {
    currenthealth -= playerdamage;
    if (BossHealthBar) BossHealthBar->set_fill_amount(currenthealth / BossHealth);
    if (Hit) world().instantiate(*Hit, object().position(), object().rotation());
    sky::flash_visual(object());
    if (auto* hitSound = object().get<sky::AudioSource>()) hitSound->play();
  }
  if (currenthealth <= 0.0f) {
    if (MissionCompletePanel) world().instantiate(*MissionCompletePanel);
    killenemy();
  }
}

// Called directly, this kills without the mission-complete panel, which only TakeDamge puts up.
void Boss::killenemy() {
  if (killed_) return;
  killed_ = true;
  sky::Object& self = object();
  // Taken away at the end of the tick: the boss's placement still reads below.
  world().destroy(self);
  if (auto* shaker = sky::CameraShaker::instance(world())) kBossShake.on(*shaker);
  if (explosion) world().instantiate(*explosion, self.position(), self.rotation());
  if (PlusHealth) world().instantiate(*PlusHealth, self.position(), self.rotation());
}

}  // namespace skylance
