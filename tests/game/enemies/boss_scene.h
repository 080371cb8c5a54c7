#pragma once
// A boss mission reduced to its end: the arena of movers_scene.h with the arrival trigger (a box
// ahead of the ship), the boss and waypoint-set templates it copies, two wave spawners it switches
// off, and the mission ender with its completion panel. The boss template is tagged "Boss" and
// carries a rigid body, `MainBoss`, `MainBossMovement` and its parts, each a trigger with one
// muzzle; the first part is the main part. The waypoint set is a holder and two children.
// Nothing has ticked yet; `arrive()` flies the ship into the trigger.

#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/ui/slider.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/MainBoss.h"
#include "game/enemies/MainBossMovement.h"
#include "game/enemies/MainBossParts.h"
#include "game/enemies/bossSpawner.h"
#include "game/enemies/level_ender_boss.h"
#include "movers_scene.h"

namespace skylance::boss_test {

inline constexpr glm::vec3 kArrival{0.0f, 0.0f, 20.0f};  // the arrival trigger's centre
inline constexpr glm::vec3 kSpawn{0.0f, 0.0f, 60.0f};    // where the boss comes in

struct BossOptions {
  int parts = 3;
  float health = 100.0f;   // every part's maximum health
  float delay = 1000.0f;   // seconds before a part's first burst: quiet unless a test asks
  float fire_rate = 0.1f;  // seconds between the shots of a burst
  int burst = 2;           // shots per burst
  float speed = 0.0f;      // patrol speed: the boss holds at its spawn point by default
  movers_test::ArenaOptions arena{};
};

class BossMission : public movers_test::Arena {
 public:
  explicit BossMission(BossOptions o = {}) : Arena(o.arena) {
    sky::World& w = h.world();
    bolt->add<EnemyShot>();

    // The waypoint set: the holder is waypoint 0, its children 1 and 2.
    sky::Object& set = *waypoints;
    set.set_tag("WaypointsBoss");
    w.create("WP1", set.ref()).set_local_position({10.0f, 0.0f, 0.0f});
    w.create("WP2", set.ref()).set_local_position({-10.0f, 0.0f, 0.0f});

    sky::Object& boss = *boss_template;
    boss.set_tag("Boss");
    boss.add<sky::Rigidbody>();
    MainBoss& main = boss.add<MainBoss>();
    main.LookAtSpeed = 2.0f;
    MainBossMovement& patrol = boss.add<MainBossMovement>();
    patrol.Speed = o.speed;
    patrol.Accuracy = 0.5f;
    patrol.StartTime = 1.0f;
    for (int i = 0; i < o.parts; ++i) {
      sky::Object& part = w.create("Part" + std::to_string(i), boss.ref());
      part.set_local_position(part_offset(i));
      part.add<sky::SphereCollider>().radius = 1.0f;
      BossPart& p = i == 0 ? main_part(part, o.health) : side_part(part, o.health);
      sky::Object& muzzle = w.create("Muzzle", part.ref());
      muzzle.set_local_position({0.0f, 0.0f, -1.0f});
      p.SpawnPoints = {muzzle.ref()};
      p.Projectile = bolt;
      p.DestroyedPart = wreck;
      p.HitParticle = spark;
      p.DamagePerShot = 12.0f;
      p.Delay = o.delay;
      p.FireRate = o.fire_rate;
      p.projectileCount = o.burst;
      main.Parts.push_back(part.ref());
    }

    for (const char* name : {"WaveSpawnerFront", "WaveSpawnerBack"})
      wave_spawners.push_back(w.create(name).ref());
    spawn_point = point("SpawnPoint", kSpawn).ref();

    sky::Object& trigger = point("BossTrigger", kArrival);
    trigger.add<sky::BoxCollider>().size = {20.0f, 10.0f, 2.0f};
    spawner = &trigger.add<bossSpawner>();
    spawner->MainBoss = boss_template;
    spawner->WaypointsBoss = waypoints;
    spawner->WaveSpawners = wave_spawners;
    spawner->SpawnPosition = spawn_point;

    panel = w.create("MissionCompletePanel").ref();
    ender = &w.create("LevelEnder").add<level_ender_boss>();
    ender->missionCompletepanel = panel;
  }

  static BossPart& main_part(sky::Object& o, float health) {
    auto& p = o.add<MainBossMainPart>();
    p.MainPartHealth = health;
    return p;
  }
  static BossPart& side_part(sky::Object& o, float health) {
    auto& p = o.add<MainBossParts>();
    p.PartHealth = health;
    return p;
  }

  static glm::vec3 part_offset(int i) { return {4.0f * static_cast<float>(i - 1), 0.0f, 0.0f}; }

  // The ship flies into the arrival trigger; the boss is there from the next tick.
  void arrive() {
    h.frames(1);
    move_ship(kArrival);
    h.frames(2);
  }

  sky::Object* boss() const { return spawner->mainboss.get(); }
  MainBoss& main_boss() const { return *boss()->get<MainBoss>(); }
  sky::Object* part(int i) const {
    const auto& parts = main_boss().Parts;
    return parts[static_cast<size_t>(i)].get();
  }

  // `n` shots of the ship touching part `i` in the next physics step.
  void shoot(int i, int n = 1) {
    const glm::vec3 at = part(i)->position();
    for (int s = 0; s < n; ++s) body("Shot", "PlayerShot", at);
  }

  sky::Ref<sky::Object> bolt = templ("Bolt");
  sky::Ref<sky::Object> wreck = templ("Wreck");
  sky::Ref<sky::Object> spark = templ("Spark");
  sky::Ref<sky::Object> waypoints = templ("Waypoints");
  sky::Ref<sky::Object> boss_template = templ("MainBoss");
  std::vector<sky::Ref<sky::Object>> wave_spawners;
  sky::Ref<sky::Object> spawn_point;
  bossSpawner* spawner = nullptr;
  sky::Ref<sky::Object> panel;
  level_ender_boss* ender = nullptr;
};

}  // namespace skylance::boss_test
