#pragma once
// What the four enemy hazard streams share (`DroneSpawner`, `helicopterSpawner`, `AirjetSpawner`,
// `asteroidSpawner`). Their routine `HazardSpawn` waits `StartWait` seconds once, then makes
// waves for ever: while `HazardCount` is above the wave's counter (both as reals, the count read
// afresh each time, so 2.5 makes 3 and 0 none) it copies a random template at a random point of
// the spawn line and waits `spawnDelay`; after the wave it waits `WaveDelay`. A wait of 0 or less
// ends at the next frame.
//
// Every frame the stream writes its current `EnemyHealth`, `Movespeed` and (for streams whose
// enemies shoot) `Enemydamage` into its templates, so the survival ramp's changes reach every
// copy made afterwards; copies already flying keep their values.

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/world/world.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHP.h"
#include "game/scenery/OwnAxisMover.h"

namespace skylance {

class EnemyStreamSpawner : public sky::Component {
  SKY_COMPONENT_BASE(EnemyStreamSpawner)
 public:
  sky::Ref<sky::Object> SpawnPointOne;  // one end of the spawn line; gives y and z of creations
  sky::Ref<sky::Object> SpawnPointTwo;  // the other end (only its x is used)
  float spawnDelay = 0.0f;              // seconds after each creation
  float WaveDelay = 0.0f;               // seconds after each wave
  float HazardCount = 0.0f;             // creations per wave, compared as a real
  float StartWait = 0.0f;               // seconds before the first wave
  float Movespeed = 0.0f;               // written into the templates' mover `speed`
  float EnemyHealth = 0.0f;             // written into the templates' `EnemyHP` `enemyhealth`

  void on_start() override { start_routine(HazardSpawn()); }
  void on_frame() override;

 protected:
  // What sets one stream apart: its template array, the mover on its templates, and for streams
  // whose enemies shoot the damage stamped on their guns.
  virtual std::vector<sky::Ref<sky::Object>>& templates() = 0;
  virtual OwnAxisMover* mover_of(const sky::Object& original) const = 0;
  virtual const int* damage() const { return nullptr; }

  // The fields in content order, and what the templates must carry: `EnemyHP`, the stream's
  // mover and, when `damage` is given, `EnemyAttack`.
  template <class Mover>
  void reflect_stream(sky::Fields& f, std::string_view array,
                      std::vector<sky::Ref<sky::Object>>& list, int* damage = nullptr) {
    f("SpawnPointOne", SpawnPointOne);
    f("SpawnPointTwo", SpawnPointTwo);
    f("position", position);
    f(array, list);
    f("spawnDelay", spawnDelay);
    f("WaveDelay", WaveDelay);
    f("HazardCount", HazardCount);
    f("StartWait", StartWait);
    f("Movespeed", Movespeed);
    if (damage) f("Enemydamage", *damage);
    f("EnemyHealth", EnemyHealth);
    f.need_set("SpawnPointOne");
    f.need_set("SpawnPointTwo");
    f.need_min_size(array, 1);
    f.need_component<EnemyHP>(array);
    f.need_component<Mover>(array);
    if (damage) f.need_component<EnemyAttack>(array);
  }

 private:
  sky::Routine HazardSpawn();

  glm::vec3 position{0.0f};  // the last drawn creation position
};

}  // namespace skylance
