// The main boss as content authors write it: the boss and waypoint templates, the arrival
// trigger and the mission ender, every field by its content name, a copy whose parts are its
// own, and the arrival without a spawn point rejected at load.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combat_content_names.h"
#include "engine/physics/collider.h"
#include "engine/testing/harness.h"
#include "engine/ui/slider.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/MainBoss.h"
#include "game/enemies/MainBossMovement.h"
#include "game/enemies/MainBossParts.h"
#include "game/enemies/bossSpawner.h"
#include "game/enemies/level_ender_boss.h"

namespace skylance {
namespace {

// References come in three forms: "#Bolt" names a template, "/Hud/WingBar" a path from the scene
// root, and "./Wing" a path from the object that holds the component, so "./Muzzle" is looked up
// under Wing. Run-time fields get values unlike their started state, such as CurrentHealth 1
// against PartHealth 150, to show that loading keeps what is written.
constexpr const char* kScene = R"({
  "templates": [
    {"name": "Bolt", "components": [{"type": "EnemyShot", "speed": 12}]},
    {"name": "Wreck"}, {"name": "Spark"},
    {"name": "Path", "tag": "WaypointsBoss",
     "children": [{"name": "A", "position": [8, 0, 0]}, {"name": "B", "position": [-8, 0, 0]}]},
    {"name": "Dreadnought", "tag": "Boss", "components": [
      {"type": "Rigidbody"},
      {"type": "MainBoss", "Player": null, "Parts": ["./Wing", "./Core"], "LookAtSpeed": 1.5,
       "TotalParts": 0},
      {"type": "MainBossMovement", "Waypoints": [], "ParentWaypoint": null, "Speed": 3,
       "RotationSpeed": 2, "Accuracy": 0.25, "StartTime": 1.5, "isAlive": false}],
     "children": [
       {"name": "Wing", "position": [3, 0, 0], "components": [
         {"type": "SphereCollider", "radius": 1},
         {"type": "MainBossParts", "SpawnPoints": ["./Muzzle"], "Projectile": "#Bolt",
          "DestroyedPart": "#Wreck", "HitParticle": "#Spark", "HealthBar": "/Hud/WingBar",
          "PartHealth": 150, "CurrentHealth": 1, "DamagePerShot": 9, "Delay": 2,
          "FireRate": 0.2, "projectileCount": 3}],
        "children": [{"name": "Muzzle", "position": [0, 0, -1]}]},
       {"name": "Core", "components": [
         {"type": "SphereCollider", "radius": 2},
         {"type": "MainBossMainPart", "SpawnPoints": [], "Projectile": "#Bolt",
          "DestroyedPart": "#Wreck", "HitParticle": "#Spark", "HealthBar": null,
          "MainPartHealth": 400, "CurrentHealth": 0, "DamagePerShot": 9, "Delay": 3,
          "FireRate": 0.5, "projectileCount": 1}]}]}
  ],
  "objects": [
    {"name": "Hud", "children": [{"name": "WingBar", "components": [{"type": "Slider"}]}]},
    {"name": "WaveFront"}, {"name": "WaveBack"},
    {"name": "SpawnPoint", "position": [0, 0, 80]},
    {"name": "Arrival", "position": [0, 0, 30], "components": [
      {"type": "BoxCollider", "size": [30, 10, 2]},
      {"type": "bossSpawner", "MainBoss": "#Dreadnought", "WaypointsBoss": "#Path",
       "WaveSpawners": ["/WaveFront", "/WaveBack"], "SpawnPosition": "/SpawnPoint",
       "mainboss": null}]},
    {"name": "Panel"},
    {"name": "Ender", "components": [
      {"type": "level_ender_boss", "missionCompletepanel": "/Panel", "mainBoss": null}]},
    {"name": "Hull", "tag": "Player", "components": [{"type": "SphereCollider", "radius": 1}]}
  ]})";

using combat_test::arg;
using combat_test::prepare;
using combat_test::reflected_names;

// Runs in two halves around the first frame: the loaded fields are compared before any component
// has started, then the mission is played up to the arrival. A frame run any earlier could
// overwrite the authored run-time values.
TEST(BossContent, AnAuthoredBossMissionLoadsAndTheBossArrives) {
  std::vector<sky::ContentError> errors;
  std::optional<sky::PreparedScene> prepared = prepare(kScene, "boss.json", errors);
  // Prints the content errors on failure and stops, because the prepared scene is dereferenced
  // just below.
  ASSERT_TRUE(prepared) << sky::join_errors(errors);
  sky::Harness h;
  sky::build_scene(*prepared, h.world());
  sky::World& w = h.world();

  // This is the template, not a boss in play. No boss exists until the arrival makes a copy, so
  // these checks cover what that copy will start from.
  const sky::Object& boss = *w.find_template("Dreadnought");
  const auto& main = *boss.get<MainBoss>();
  EXPECT_EQ(main.Player, nullptr);
  ASSERT_EQ(main.Parts.size(), 2u);
  // The order of Parts matters beyond loading, since destroyed parts are counted in array order.
  // Wing must stay first and Core second.
  EXPECT_EQ(main.Parts[0].get(), boss.child(0));
  EXPECT_EQ(main.Parts[1].get(), boss.child(1));
  EXPECT_EQ(main.LookAtSpeed, 1.5f);
  EXPECT_EQ(main.TotalParts, 0);

  const auto& patrol = *boss.get<MainBossMovement>();
  EXPECT_TRUE(patrol.Waypoints.empty());
  EXPECT_EQ(patrol.ParentWaypoint, nullptr);
  EXPECT_EQ(patrol.Speed, 3.0f);
  EXPECT_EQ(patrol.RotationSpeed, 2.0f);
  EXPECT_EQ(patrol.Accuracy, 0.25f);
  EXPECT_EQ(patrol.StartTime, 1.5f);
  // Authored false, and still false here because nothing has started the patrol yet.
  EXPECT_FALSE(patrol.isAlive);

  const auto& wing = *boss.child(0)->get<MainBossParts>();
  ASSERT_EQ(wing.SpawnPoints.size(), 1u);
  EXPECT_EQ(wing.SpawnPoints[0].get(), boss.child(0)->child(0));
  EXPECT_EQ(wing.Projectile.get(), w.find_template("Bolt"));
  EXPECT_EQ(wing.DestroyedPart.get(), w.find_template("Wreck"));
  EXPECT_EQ(wing.HitParticle.get(), w.find_template("Spark"));
  // The path names an object but the field holds its Slider, so the loader has to find the
  // component of the right type on it.
  EXPECT_EQ(wing.HealthBar.get(), w.find("Hud/WingBar")->get<sky::Slider>());
  EXPECT_EQ(wing.PartHealth, 150.0f);
  // Still the authored 1 and not the full 150: health is not filled while the scene is loading.
  EXPECT_EQ(wing.CurrentHealth, 1.0f);
  EXPECT_EQ(wing.DamagePerShot, 9.0f);
  EXPECT_EQ(wing.Delay, 2.0f);
  EXPECT_EQ(wing.FireRate, 0.2f);
  EXPECT_EQ(wing.projectileCount, 3);
  // Core is authored with an empty SpawnPoints list and a null HealthBar, so a part with no muzzle
  // and no bar must load too.
  const auto& core = *boss.child(1)->get<MainBossMainPart>();
  EXPECT_EQ(core.MainPartHealth, 400.0f);
  EXPECT_EQ(core.Delay, 3.0f);
  EXPECT_EQ(core.FireRate, 0.5f);
  EXPECT_EQ(core.projectileCount, 1);

  const auto& arrival = *w.find("Arrival")->get<bossSpawner>();
  // MainBoss is the template to copy, while mainboss, checked below, is the copy once it exists.
  // The two names differ in case alone.
  EXPECT_EQ(arrival.MainBoss.get(), &boss);
  EXPECT_EQ(arrival.WaypointsBoss.get(), w.find_template("Path"));
  ASSERT_EQ(arrival.WaveSpawners.size(), 2u);
  EXPECT_EQ(arrival.WaveSpawners[1].get(), w.find("WaveBack"));
  EXPECT_EQ(arrival.SpawnPosition.get(), w.find("SpawnPoint"));
  EXPECT_EQ(arrival.mainboss, nullptr);
  const auto& ender = *w.find("Ender")->get<level_ender_boss>();
  EXPECT_EQ(ender.missionCompletepanel.get(), w.find("Panel"));
  EXPECT_EQ(ender.mainBoss, nullptr);

  // The hull flies into the arrival volume: the copy counts and patrols its own parts and path.
  h.frames(1);
  // The panel is authored active, so the ender must have hidden it at the start of the mission.
  EXPECT_FALSE(w.find("Panel")->active());
  // The hull began at the origin with radius 1, far short of the volume around z = 30, so nothing
  // arrived in the first frame. This puts it at the centre of the box.
  w.find("Hull")->set_position({0.0f, 0.0f, 30.0f});
  // The contact creates the copy, and the copy counts its parts only once it has started, so the
  // checks below need both to have happened.
  h.frames(2);
  const sky::Object* copy = arrival.mainboss.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->position(), glm::vec3(0.0f, 0.0f, 80.0f));
  // "./Wing" must lead to the copy's own child. If it still pointed into the template, shooting
  // the wing in play would never lower the count.
  EXPECT_EQ(copy->get<MainBoss>()->Parts[0].get(), copy->child(0));
  // Counted from the two entries of Parts, over the authored 0.
  EXPECT_EQ(copy->get<MainBoss>()->TotalParts, 2);
  // Path has two children, A and B, so the third stop is the root of the set itself.
  EXPECT_EQ(copy->get<MainBossMovement>()->Waypoints.size(), 3u);
  EXPECT_EQ(ender.mainBoss.get(), copy->get<MainBoss>());
  EXPECT_FALSE(w.find("WaveFront")->active());
  // The damage is written to the shared Bolt template, which authors no damage of its own. Wing
  // and Core both give 9, so it makes no difference which of them wrote last.
  EXPECT_EQ(w.find_template("Bolt")->get<EnemyShot>()->ShotDamagePoint, 9.0f);
  // With its collider off, the volume cannot be entered again and bring in a second boss.
  EXPECT_FALSE(w.find("Arrival")->get<sky::BoxCollider>()->enabled);
}

// Without a spawn point the arrival would have nowhere to place the boss, so the mistake is
// reported at load and not in the middle of a mission.
TEST(BossContent, AnArrivalWithoutASpawnPointIsRejected) {
  std::vector<sky::ContentError> errors;
  EXPECT_FALSE(prepare(R"({"objects": [{"name": "Arrival", "components": [
      {"type": "BoxCollider"}, {"type": "bossSpawner", "WaveSpawners": []}]}]})",
                       "arrival.json", errors));
  // Exactly one error, although MainBoss and WaypointsBoss are left out as well: of the missing
  // references, the spawn point alone is refused. The count is asserted because errors[0] is read
  // next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message,
            "object '/Arrival': field 'SpawnPosition' of bossSpawner must be set");
}

// Content files name these types, their fields and the operations buttons bind; a rename or a
// slip in a name must show up here. The two part types differ in their health field only.
TEST(BossContent, EveryBossTypeIsRegisteredWithItsContentNames) {
  const std::string none = arg(sky::ArgKind::none);
  // Builds the list for both part types, with the health field in its registered sixth place. A
  // field added to one type only would need its own list.
  auto part = [&none](const char* health) {
    return std::vector<std::string>{"SpawnPoints",       "Projectile",      "DestroyedPart",
                                    "HitParticle",       "HealthBar",       health,
                                    "CurrentHealth",     "DamagePerShot",   "Delay",
                                    "FireRate",          "projectileCount", "Fire" + none,
                                    "TakeDamage" + none, "_Destroy" + none};
  };
  const struct {
    const char* type;
    std::vector<std::string> names;
  } cases[] = {
      {"bossSpawner", {"MainBoss", "WaypointsBoss", "WaveSpawners", "SpawnPosition", "mainboss"}},
      {"MainBoss", {"Player", "Parts", "LookAtSpeed", "TotalParts"}},
      {"MainBossMovement",
       {"Waypoints", "ParentWaypoint", "Speed", "RotationSpeed", "Accuracy", "StartTime",
        "isAlive"}},
      {"MainBossParts", part("PartHealth")},
      {"MainBossMainPart", part("MainPartHealth")},
      {"level_ender_boss", {"missionCompletepanel", "mainBoss", "FindBoss" + none}},
  };
  // The lists must match in content and order, and the type name is added to the message because
  // the loop goes on after a mismatch.
  for (const auto& c : cases) EXPECT_EQ(reflected_names(c.type), c.names) << c.type;
}

}  // namespace
}  // namespace skylance
