/*
 * Copies random pickups along a line in one routine that has no end condition of its own.
 */
#include "game/spawning/PickupSpawner.h"

#include "game/spawning/spawn_line.h"

namespace skylance {

void PickupSpawner::reflect(sky::Fields& f) {
  f("SpawnPointOne", SpawnPointOne);
  f("SpawnPointTwo", SpawnPointTwo);
  f("position", position);
  f("Pickups", Pickups);
  f("spawnDelay", spawnDelay);
  f("StartWait", StartWait);
  f.need_set("SpawnPointOne");
  f.need_set("SpawnPointTwo");
  // The routine picks a template on each pass, so the list must offer at least one.
  f.need_min_size("Pickups", 1);
}

sky::Routine PickupSpawner::HazardSpawn() {
  co_await sky::wait_seconds(StartWait);
  for (;;) {
    spawn_on_line(world(), SpawnPointOne, SpawnPointTwo, Pickups, position);
    co_await sky::wait_seconds(spawnDelay);
  }
}

}  // namespace skylance
