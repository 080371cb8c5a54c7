#include "game/enemies/MainBossParts.h"

#include "engine/physics/collider.h"
#include "engine/render/visual.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

void BossPart::reflect_part(sky::Fields& f, std::string_view healthName, float& maxHealth) {
  f("SpawnPoints", SpawnPoints);
  f("Projectile", Projectile);
  f("DestroyedPart", DestroyedPart);
  f("HitParticle", HitParticle);
  f("HealthBar", HealthBar);
  f(healthName, maxHealth);
  f("CurrentHealth", CurrentHealth);
  f("DamagePerShot", DamagePerShot);
  f("Delay", Delay);
  f("FireRate", FireRate);
  f("projectileCount", projectileCount);
  f.op("Fire", &BossPart::Fire);
  f.op("TakeDamage", &BossPart::TakeDamage);
  f.op("_Destroy", &BossPart::_Destroy);
}

// Ready to be hit from the moment it is made, not from its first frame: a shot can reach a new
// part in a physics step before that, and would find it at 0 health and destroy it at once.
void BossPart::on_create() {
  CurrentHealth = max_health();
  boss = find_tagged_object(world(), "Boss");
  audioManager = find_audio_manager(world());
}

void BossPart::on_start() {
  ReadPlayerDamage();
  if (Projectile) enemyshot = Projectile->get_ref<EnemyShot>();
  if (enemyshot) enemyshot->ShotDamagePoint = DamagePerShot;
  start_routine(Firing());
}

// A boss that arrives while no ship exists reads the shot damage at the first shot that hits it.
void BossPart::ReadPlayerDamage() {
  player = sky::Ref<PlayerController2>();
  if (PlayerController2* found = world().find_component<PlayerController2>())
    player = found->ref_as<PlayerController2>();
  if (!player) return;
  playerDamage = player->damagePerShot;
  playerDamageRead_ = true;
}

sky::Routine BossPart::Firing() {
  co_await sky::wait_seconds(Delay);
  for (;;) {
    for (int shot = 0; shot < projectileCount; ++shot) {
      Fire();
      play_cue(audioManager, "EnemyShot");
      co_await sky::wait_seconds(FireRate);
    }
    co_await sky::wait_seconds(Delay);
  }
}

void BossPart::Fire() {
  if (!Projectile) return;
  for (const sky::Ref<sky::Object>& muzzle : SpawnPoints)
    if (muzzle) world().instantiate(*Projectile, muzzle->position(), muzzle->rotation());
}

void BossPart::on_trigger_enter(sky::Collider& other) {
  // A destroyed part waits for its removal at the end of the tick; later shots fly through it.
  if (destroyed_) return;
  sky::Object& shot = other.object();
  if (shot.tag() != "PlayerShot") return;
  HitArea = shot.position();
  if (!playerDamageRead_) ReadPlayerDamage();
  TakeDamage();
  world().destroy(shot);
}

void BossPart::TakeDamage() {
  if (destroyed_) return;
  if (CurrentHealth <= 0.0f) {
    _Destroy();
    return;
  }
  play_cue(audioManager, "Hits");
  if (HitParticle) world().instantiate(*HitParticle, HitArea, object().rotation());
  sky::flash_visual(object());
  CurrentHealth -= playerDamage;
  const float maximum = max_health();
  if (HealthBar && maximum > 0.0f) HealthBar->set_value(CurrentHealth / maximum);
}

void BossPart::_Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  stop_all_routines();  // no burst between now and the removal at the end of the tick
  play_cue(audioManager, "EnemyDestroy");
  sky::Object& self = object();
  // Under the boss, so the wreck moves, turns and falls with it.
  if (DestroyedPart) world().instantiate(*DestroyedPart, self.position(), self.rotation(), boss);
  world().destroy(self);
}

}  // namespace skylance
