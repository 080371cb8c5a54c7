/*
 * Turns one trigger contact into the boss fight. Start-up gathers the partners, and each may be
 * absent, so every later use tests its handle. SpawnBoss makes the waypoint set and the boss; only
 * then can the tag lookup fill `mainboss` and the mission ender search for it.
 */
#include "game/enemies/bossSpawner.h"

#include "game/enemies/find_tagged.h"

namespace skylance {

void bossSpawner::reflect(sky::Fields& f) {
  f("MainBoss", MainBoss);
  f("WaypointsBoss", WaypointsBoss);
  f("WaveSpawners", WaveSpawners);
  f("SpawnPosition", SpawnPosition);
  f("mainboss", mainboss);
  f.need_set("SpawnPosition");
}

void bossSpawner::on_start() {
  _collider = object().get_ref<sky::BoxCollider>();
  if (level_ender_boss* ender = world().find_component<level_ender_boss>())
    levelender = ender->ref_as<level_ender_boss>();
  audiomanager = find_audio_manager(world());
}

void bossSpawner::on_trigger_enter(sky::Collider& other) {
  // A filled `mainboss` blocks further arrivals, even if the trigger is enabled again.
  if (other.object().tag() != "Player" || mainboss) return;
  if (_collider) _collider->enabled = false;
  sky::Object* boss = SpawnBoss();
  mainboss = find_tagged_object(world(), "Boss");
  // A boss template without the tag would otherwise leave the way open for a second boss.
  if (!mainboss && boss) mainboss = boss->ref();
  for (const sky::Ref<sky::Object>& spawner : WaveSpawners)
    if (spawner) spawner->set_active(false);
  play_cue(audiomanager, "BossArrival");
  // Must follow SpawnBoss: FindBoss searches the world once and keeps what it finds then.
  if (levelender) levelender->FindBoss();
}

sky::Object* bossSpawner::SpawnBoss() {
  if (!SpawnPosition) return nullptr;
  const glm::vec3 at = SpawnPosition->position();
  const glm::quat facing = SpawnPosition->rotation();
  if (WaypointsBoss) world().instantiate(*WaypointsBoss, at, facing, SpawnPosition);
  return MainBoss ? &world().instantiate(*MainBoss, at, facing) : nullptr;
}

}  // namespace skylance
