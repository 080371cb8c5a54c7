#include "game/player/PlayerHP.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/fx/camera_shaker.h"
#include "engine/physics/collider.h"
#include "engine/render/visual.h"
#include "game/core/CameraShakes.h"
#include "game/core/PrefKeys.h"

namespace skylance {

namespace {
// Tags of the enemy bodies that hurt the hull by ramming it. Anything else that touches the hull
// ("Boundary" volumes, pickups, enemy shots, which handle their own contact) is left alone here.
constexpr std::array<std::string_view, 4> kRammerTags{"Enemy", "Minidrone", "Helicopter", "Airjet"};

}  // namespace

void PlayerHP::reflect(sky::Fields& f) {
  f("HealthBar", HealthBar);
  f("index", index);
  f("playerExplosion", playerExplosion);
  f("PlayerHitPoint", PlayerHitPoint);
  f("currenthealth", currenthealth);
  f("Hit", Hit);
  f("CountinueQuestion", CountinueQuestion);
  f("IsAlive", IsAlive);
  f.op("TakeDamge", &PlayerHP::TakeDamge);
}

void PlayerHP::on_start() {
  HealthKey = 1;
  IsAlive = true;
  audioManager = find_audio_manager(world());
  if (auto* tasks = world().find_component<skylance::TaskManager>())
    TaskManager = tasks->ref_as<skylance::TaskManager>();
  PlayerHitPoint = currenthealth = read(world().store(), Keys::PlayerHealth(index));
  if (CountinueQuestion) CountinueQuestion->set_active(false);
}

void PlayerHP::on_frame() {
  if (!IsAlive) DestroyPlayer();
}

void PlayerHP::on_trigger_enter(sky::Collider& other) {
  sky::Object& body = other.object();
  const std::string& tag = body.tag();
  if (std::find(kRammerTags.begin(), kRammerTags.end(), tag) == kRammerTags.end()) return;
  if (QuestionOpen() || body.ref() == lastRammed_) return;
  Ram(body);
}

void PlayerHP::Ram(sky::Object& enemy) {
  lastRammed_ = enemy.ref();
  play_cue(audioManager, "EnenmyDestroy");
  TakeDamge(kRamDamage);
  // Removed by the hull, not by its own hull logic: no score, no kill count, no drop.
  world().destroy(enemy);
  Shake();
}

void PlayerHP::TakeDamge(float EnemyDamage) {
  if (QuestionOpen()) return;
  ++hitsTaken_;
  currenthealth -= EnemyDamage;
  // Objective three is "take no damage": any hit loses it for the rest of the mission.
  if (TaskManager) TaskManager->ObjectiveThreeisComplete = false;
  if (HealthBar) HealthBar->set_fill_amount(currenthealth / PlayerHitPoint);
  play_cue(audioManager, "Hits");
  if (Hit) world().instantiate(*Hit, object().position(), object().rotation());
  sky::flash_visual(object());
  // A hull at exactly 0 still flies; only going below 0 ends it.
  if (currenthealth >= 0.0f) return;
  // Without a prompt nobody could answer the question, and the game would stay stopped for good.
  if (HealthKey == 1 && CountinueQuestion) {
    // The one continue: stop the game and let the continue offer decide.
    CountinueQuestion->set_active(true);
    time().time_scale = 0.0f;
    HealthKey = 0;
  } else {
    time().time_scale = 1.0f;
    IsAlive = false;
  }
}

// The continue was offered and the player has not answered yet (the offer hides the prompt).
bool PlayerHP::QuestionOpen() const {
  return HealthKey == 0 && IsAlive && CountinueQuestion && CountinueQuestion->active_self();
}

void PlayerHP::DestroyPlayer() {
  play_cue(audioManager, "PlayerDestroy");
  if (playerExplosion)
    world().instantiate(*playerExplosion, object().position(), object().rotation());
  Shake();
  world().destroy(object());
}

void PlayerHP::Shake() {
  if (auto* shaker = sky::CameraShaker::instance(world())) kHitShake.on(*shaker);
}

}  // namespace skylance
