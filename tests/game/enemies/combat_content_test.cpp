// The combat components as content authors write them: every authored field by its content name,
// the operations buttons bind, and the gun's cadence rejected at load when it is not above 0.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../content_fixture.h"
#include "engine/testing/harness.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHP.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/HomingMissileEnemy.h"
#include "game/enemies/ShockDestruction.h"

namespace skylance {
namespace {

// References take three forms here: "#Name" points at a template, "/Path" at an object placed in
// the scene, and "./Muzzle" at a child of the object that holds the field. Values that could be
// mixed up differ, as with enemyhealth 60 against currenthealth 1, so a value loaded into its
// neighbour's field fails a check below.
constexpr const char* kScene = R"({
  "templates": [
    {"name": "Boom"}, {"name": "Spark"}, {"name": "Coin"}, {"name": "Panel"},
    {"name": "Bolt", "components": [
      {"type": "EnemyShot", "ShotDamagePoint": 4, "speed": 30}]},
    {"name": "Drone", "tag": "Minidrone", "components": [
      {"type": "EnemyHP", "miniDrone": true, "Airjet": true, "helicopter": true,
       "explosion": "#Boom", "scoreValue": 15, "enemyhealth": 60, "currenthealth": 1,
       "Hit": "#Spark", "PowerUps": "#Coin", "HealthBar": "/Hud/Bar", "camerashake": true,
       "MainCamera": "/Camera"},
      {"type": "EnemyAttack", "shot": "#Bolt", "shotSpawns": ["./Muzzle"], "fireRate": 0.75,
       "delay": 2, "PlayerExplosion": "#Boom", "EnemyDamagePoint": 9}],
     "children": [{"name": "Muzzle", "position": [0, 0, 1]}]}
  ],
  "objects": [
    {"name": "Camera", "tag": "MainCamera"},
    {"name": "Hud", "children": [
      {"name": "Bar", "components": [{"type": "Slider"}]},
      {"name": "BossBar", "components": [{"type": "Image"}]}]},
    {"name": "Boss", "tag": "Boss", "components": [
      {"type": "Boss", "explosion": "#Boom", "scoreValue": 3, "BossHealth": 500,
       "currenthealth": 2, "Hit": "#Spark", "PlusHealth": "#Coin",
       "MissionCompletePanel": "#Panel", "BossHealthBar": "/Hud/BossBar"}]},
    {"name": "Wave", "components": [{"type": "ShockDestruction", "scoreValue": 8}]},
    {"name": "Missile", "components": [
      {"type": "Rigidbody"},
      {"type": "HomingMissileEnemy", "Target": "/Camera", "speed": 6, "turnSpeed": 2.5}]}
  ]})";

using content_test::arg;
using content_test::content_names;
using content_test::prepare;

// The first part reads the loaded values before any tick, while they are still the authored ones.
// The last part runs the world to show that the loaded references work in play. Keep that order:
// once the gun has started, the Bolt template no longer holds its authored damage.
TEST(CombatContent, EveryAuthoredFieldLoadsUnderItsName) {
  sky::Harness h;
  ASSERT_TRUE(content_test::build(kScene, h.world()));
  sky::World& w = h.world();

  const sky::Object* drone = w.find_template("Drone");
  const auto& hp = *drone->get<EnemyHP>();
  EXPECT_TRUE(hp.miniDrone && hp.Airjet && hp.helicopter && hp.camerashake);
  EXPECT_EQ(hp.explosion.get(), w.find_template("Boom"));
  EXPECT_EQ(hp.scoreValue, 15.0f);
  EXPECT_EQ(hp.enemyhealth, 60.0f);
  EXPECT_EQ(hp.currenthealth, 1.0f);
  EXPECT_EQ(hp.Hit.get(), w.find_template("Spark"));
  EXPECT_EQ(hp.PowerUps.get(), w.find_template("Coin"));
  // A component reference is authored as the path of its object, and the field receives the Slider
  // found there. MainCamera below is an object reference, so the same kind of path yields the
  // object itself.
  EXPECT_EQ(hp.HealthBar.get(), w.find("Hud/Bar")->get<sky::Slider>());
  EXPECT_EQ(hp.MainCamera.get(), w.find("Camera"));

  const auto& gun = *drone->get<EnemyAttack>();
  EXPECT_EQ(gun.shot.get(), w.find_template("Bolt"));
  ASSERT_EQ(gun.shotSpawns.size(), 1u);
  // The muzzle belongs to the template's own child tree, so it is compared with the template's
  // first child and not looked up in the scene.
  EXPECT_EQ(gun.shotSpawns[0].get(), drone->child(0));
  EXPECT_EQ(gun.fireRate, 0.75f);
  EXPECT_EQ(gun.delay, 2.0f);
  EXPECT_EQ(gun.PlayerExplosion.get(), w.find_template("Boom"));
  EXPECT_EQ(gun.EnemyDamagePoint, 9);

  const auto& shot = *w.find_template("Bolt")->get<EnemyShot>();
  // 4 is the authored damage. The drone's gun overwrites it with 9 once it runs, so this check
  // must come before the time step below.
  EXPECT_EQ(shot.ShotDamagePoint, 4.0f);
  EXPECT_EQ(shot.speed, 30.0f);

  const auto& boss = *w.find("Boss")->get<Boss>();
  EXPECT_EQ(boss.explosion.get(), w.find_template("Boom"));
  EXPECT_EQ(boss.scoreValue, 3);
  EXPECT_EQ(boss.BossHealth, 500.0f);
  EXPECT_EQ(boss.currenthealth, 2.0f);
  EXPECT_EQ(boss.Hit.get(), w.find_template("Spark"));
  EXPECT_EQ(boss.PlusHealth.get(), w.find_template("Coin"));
  EXPECT_EQ(boss.MissionCompletePanel.get(), w.find_template("Panel"));
  EXPECT_EQ(boss.BossHealthBar.get(), w.find("Hud/BossBar")->get<sky::Image>());

  EXPECT_EQ(w.find("Wave")->get<ShockDestruction>()->scoreValue, 8);
  const auto& missile = *w.find("Missile")->get<HomingMissileEnemy>();
  EXPECT_EQ(missile.Target.get(), w.find("Camera"));
  EXPECT_EQ(missile.speed, 6.0f);
  EXPECT_EQ(missile.turnSpeed, 2.5f);

  // A copy of the drone fires from its own muzzle, with its damage stamped on the shot.
  sky::Object& copy = w.instantiate(*drone, {0.0f, 0.0f, 10.0f}, glm::quat(1, 0, 0, 0));
  // Copying has to redirect the muzzle reference to the copy's own child. Were it still aimed at
  // the template's muzzle, the shot would not leave from where the copy stands.
  EXPECT_EQ(copy.get<EnemyAttack>()->shotSpawns[0].get(), copy.child(0));
  // The delay of 2 puts the first volley just inside 2.1 seconds. The next is due 0.75 later, at
  // about 2.75, so exactly one shot is expected.
  h.seconds(2.1f);
  // The gun's EnemyDamagePoint of 9 lands on the shared template, replacing the authored 4, and
  // not just on the fired copy.
  EXPECT_EQ(w.find_template("Bolt")->get<EnemyShot>()->ShotDamagePoint, 9.0f);
  // The Bolt template carries an EnemyShot too but is not counted, so the single result is the
  // fired copy. The assertion also guards the index on the next line.
  ASSERT_EQ(w.find_components<EnemyShot>().size(), 1u);
  const glm::vec3 flying = w.find_components<EnemyShot>()[0]->object().position();
  EXPECT_EQ(flying.x, 0.0f);
  // The copy stands at z 10 and its muzzle 1 ahead, hence 11. At speed 30 the shot has covered at
  // most about 3 units by now, so only the direction is checked and not an exact distance.
  EXPECT_GT(flying.z, 11.0f);  // left the muzzle at z 11, along its axis
}

// Loading must refuse such a gun outright, with one error that names the object, the field and the
// type.
TEST(CombatContent, AGunThatWouldNotWaitBetweenVolleysIsRejected) {
  // The third case leaves fireRate out and sets only a delay. It is rejected with the same
  // message, so the field has no usable default and authors must always write it.
  for (const char* rate : {R"("fireRate": 0)", R"("fireRate": -1)", R"("delay": 1)"}) {
    SCOPED_TRACE(rate);
    const std::string text = std::string(R"({"objects": [{"name": "Turret", "components": [)") +
                             R"({"type": "EnemyAttack", )" + rate + "}]}]}";
    // A fresh list for each case keeps the count of one error from including those of earlier
    // cases.
    std::vector<sky::ContentError> errors;
    EXPECT_FALSE(prepare(text, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message,
              "object '/Turret': field 'fireRate' of EnemyAttack must be above 0");
  }
}

// Content files name these types, their fields and the operations buttons bind; a rename or a
// slip in a name must show up here.
TEST(CombatContent, EveryCombatTypeIsRegisteredWithItsContentNames) {
  // Operations are listed with their argument kind appended to the name, so changing what an
  // operation takes breaks the comparison just as a rename does.
  const std::string none = arg(sky::ArgKind::none), real = arg(sky::ArgKind::real);
  // Each list holds the fields and then the operations, in the order the type reflects them. Whole
  // lists are compared, so a missing, extra, reordered or differently spelled name fails, and a
  // new field must be added here as well.
  const struct {
    const char* type;
    std::vector<std::string> names;
  } cases[] = {
      {"EnemyHP",
       {"miniDrone", "Airjet", "helicopter", "explosion", "scoreValue", "enemyhealth",
        "currenthealth", "Hit", "PowerUps", "HealthBar", "camerashake", "MainCamera",
        "TakeDamage" + real, "DestroyEnemy" + none}},
      {"Boss",
       {"explosion", "scoreValue", "BossHealth", "currenthealth", "Hit", "PlusHealth",
        "MissionCompletePanel", "BossHealthBar", "TakeDamge" + none, "killenemy" + none}},
      {"ShockDestruction", {"scoreValue"}},
      {"EnemyAttack",
       {"shot", "shotSpawns", "fireRate", "delay", "PlayerExplosion", "EnemyDamagePoint",
        "Fire" + none}},
      {"EnemyShot", {"ShotDamagePoint", "playerHP", "player", "speed", "DealDamage" + none}},
      {"HomingMissileEnemy", {"Target", "speed", "turnSpeed"}},
  };
  // A mismatch does not stop the loop, and the type name is printed with it, so one run reports
  // every type that differs.
  for (const auto& c : cases) EXPECT_EQ(content_names(c.type), c.names) << c.type;
}

}  // namespace
}  // namespace skylance
