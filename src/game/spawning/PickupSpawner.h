#pragma once
// An endless stream of pickups: after `StartWait` seconds, a random pickup template copied at a
// random point of the spawn line (see spawn_line.h) every `spawnDelay` seconds. No waves, no
// count, nothing written into its templates.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/world/world.h"

namespace skylance {

class PickupSpawner : public sky::Component {
  SKY_COMPONENT(PickupSpawner)
 public:
  sky::Ref<sky::Object> SpawnPointOne;         // one end of the spawn line; gives y and z
  sky::Ref<sky::Object> SpawnPointTwo;         // the other end (only its x is used)
  std::vector<sky::Ref<sky::Object>> Pickups;  // pickup templates; one picked per creation
  float spawnDelay = 0.0f;                     // seconds between creations
  float StartWait = 0.0f;                      // seconds before the first creation

  void reflect(sky::Fields& f) override;
  void on_start() override { start_routine(HazardSpawn()); }

 private:
  sky::Routine HazardSpawn();

  glm::vec3 position{0.0f};  // the last drawn creation position
};

}  // namespace skylance
