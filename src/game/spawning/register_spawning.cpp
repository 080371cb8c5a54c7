/*
 * Hands the spawning component types to the registry it is given, one call per type. The concrete
 * types are added, while the bases they share, such as PathFollower and PathBinding, are not. A
 * new component in this folder needs both its header in the list above the function and a line
 * inside it.
 */
#include "game/register_game.h"
#include "game/spawning/AirjetSpawner.h"
#include "game/spawning/DroneSpawner.h"
#include "game/spawning/PickupSpawner.h"
#include "game/spawning/SideWaveSpawner.h"
#include "game/spawning/WaveSpawner.h"
#include "game/spawning/WaveSpawnerBack.h"
#include "game/spawning/WaveSpawnerFront.h"
#include "game/spawning/WaypoinsGenerator.h"
#include "game/spawning/WaypointRemover.h"
#include "game/spawning/Waypoints.h"
#include "game/spawning/WaypointsAirjetType2.h"
#include "game/spawning/WaypointsDroneType3.h"
#include "game/spawning/WaypointsHelicopter.h"
#include "game/spawning/WaypointsSentinel.h"
#include "game/spawning/asteroidSpawner.h"
#include "game/spawning/helicopterSpawner.h"
#include "game/spawning/positions.h"
#include "game/spawning/sinMovement.h"

namespace skylance {

void register_spawning_components(sky::ComponentRegistry& r) {
  r.add<WaveSpawnerFront>();
  // The right and left spawners have no header of their own among the includes, unlike the front
  // and back ones.
  r.add<WaveSpawnerRight>();
  r.add<WaveSpawnLeft>();
  r.add<WaveSpawnerBack>();
  r.add<DroneSpawner>();
  r.add<helicopterSpawner>();
  r.add<AirjetSpawner>();
  r.add<asteroidSpawner>();
  r.add<PickupSpawner>();
  r.add<WaveSpawner>();
  r.add<WaypoinsGenerator>();
  // These three differ in the path tag they pass to PathFollower, yet each is a type of its own
  // and so needs its own entry.
  r.add<WaypointsDroneType3>();
  r.add<WaypointsHelicopter>();
  r.add<WaypointsAirjetType2>();
  r.add<WaypointsSentinel>();
  r.add<WaypointRemover>();
  r.add<sinMovement>();
  r.add<Waypoints>();
  r.add<positions>();
}

}  // namespace skylance
