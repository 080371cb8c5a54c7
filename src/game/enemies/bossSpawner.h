#pragma once
// The arrival of the main boss: when the ship's hull (tag "Player") enters this object's box
// trigger, the trigger switches off, the boss's waypoint set and the boss are made at
// `SpawnPosition`, the mission's wave spawners are switched off, "BossArrival" plays and the
// mission ender starts watching the boss. One boss per arrival.

#include <vector>

#include "engine/physics/collider.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"
#include "game/enemies/level_ender_boss.h"

namespace skylance {

class bossSpawner : public sky::Component {
  SKY_COMPONENT(bossSpawner)
 public:
  sky::Ref<sky::Object> MainBoss;       // template of the boss with its parts
  sky::Ref<sky::Object> WaypointsBoss;  // template of the waypoint set (holder "WaypointsBoss")
  std::vector<sky::Ref<sky::Object>> WaveSpawners;  // deactivated at the arrival, in order
  sky::Ref<sky::Object> SpawnPosition;  // where the boss and its waypoints are made; required
  sky::Ref<sky::Object> mainboss;       // the boss made; a boss is made only while it is empty

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;

 private:
  sky::Object* SpawnBoss();

  sky::Ref<level_ender_boss> levelender;
  sky::Ref<AudioManager> audiomanager;
  sky::Ref<sky::BoxCollider> _collider;
};

}  // namespace skylance
