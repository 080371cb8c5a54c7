/*
 * Feeds a stream of enemies through its shared templates: the frame hook stamps the current values
 * into them, and the routine copies them along the spawn line.
 */
#include "game/spawning/EnemyStreamSpawner.h"

#include "game/spawning/spawn_line.h"

namespace skylance {

void EnemyStreamSpawner::on_frame() {
  const int* gun_damage = damage();
  for (const sky::Ref<sky::Object>& original : templates()) {
    if (!original) continue;
    if (EnemyHP* hull = original->get<EnemyHP>()) hull->enemyhealth = EnemyHealth;
    if (OwnAxisMover* mover = mover_of(*original)) mover->speed = Movespeed;
    // Null for a stream that supplies no damage, whose templates then keep their own gun values.
    if (gun_damage)
      if (EnemyAttack* gun = original->get<EnemyAttack>()) gun->EnemyDamagePoint = *gun_damage;
  }
}

sky::Routine EnemyStreamSpawner::HazardSpawn() {
  co_await sky::wait_seconds(StartWait);
  for (;;) {
    for (int i = 0; HazardCount > static_cast<float>(i); ++i) {
      spawn_on_line(world(), SpawnPointOne, SpawnPointTwo, templates(), position);
      co_await sky::wait_seconds(spawnDelay);
    }
    co_await sky::wait_seconds(WaveDelay);
  }
}

}  // namespace skylance
