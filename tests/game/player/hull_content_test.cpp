// The hull and ability components as content authors write them: every authored field by its
// content name, references to widgets, templates and scene objects, and the operations that
// buttons bind to.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../content_fixture.h"
#include "engine/content/loader.h"
#include "engine/store/pref_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/player/AbilityButtons.h"
#include "game/player/HomingMissilePlayer.h"
#include "game/player/MiniDroneFollow.h"
#include "game/player/PlayerHP.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerShot.h"
#include "game/player/shield.h"

namespace skylance {
namespace {

// Builds one small scene from JSON text and checks it twice: as loaded, before any frame runs, and
// again after it has started and a button has been clicked. The fixture owns the world and loads
// the scene into it before each test body, so both tests first assert that loading worked and then
// look objects up by path. Several authored values are chosen to differ from what the running
// scene should hold, so that a value set at start can be told from one that was merely loaded.
constexpr const char* kScene = R"({
  "templates": [
    {"name": "Spark"},
    {"name": "Boom"},
    {"name": "Laser", "tag": "PlayerShot",
     "components": [{"type": "PlayerShot", "shotObject": "./Glow",
                     "shotObjectcolor": [0.25, 0.5, 1, 0.75]}],
     "children": [{"name": "Glow"}]}
  ],
  "objects": [
    {"name": "Hud", "children": [
      {"name": "HealthBar", "components": [{"type": "Image"}]},
      {"name": "Continue"},
      {"name": "Rocket button", "components": [
        {"type": "RectTransform", "size": [100, 100]},
        {"type": "AbilityButtons", "RocketOne": true, "RocketTwo": true, "Speedboost": true,
         "DoubleFire": true}]},
      {"name": "Hurt", "components": [{"type": "Button", "on_click": [
        {"target": "/Hull", "component": "PlayerHP", "operation": "TakeDamge", "argument": 30},
        {"target": "/Old hull", "component": "PlayerHealth", "operation": "TakeDamage"},
        {"target": "/Old hull", "component": "PlayerHealth", "operation": "TakeDamage"},
        {"target": "/Old hull", "component": "PlayerHealth", "operation": "Destroy"}]}]}]},
    {"name": "Hull", "tag": "Player", "components": [
      {"type": "PlayerHP", "HealthBar": "/Hud/HealthBar", "index": 2, "playerExplosion": "#Boom",
       "PlayerHitPoint": 1, "currenthealth": 1, "Hit": "#Spark",
       "CountinueQuestion": "/Hud/Continue", "IsAlive": true}]},
    {"name": "Shell", "tag": "Shield", "components": [{"type": "shield"}]},
    {"name": "Old hull", "components": [{"type": "PlayerHealth", "HP": 30, "EnemyDamage": 15}]},
    {"name": "Drone", "tag": "Minidrone", "position": [0, 0, 40], "components": [
      {"type": "MiniDroneFollow", "target": "/Shell", "shortestDistance": 4, "playerTag": "Player",
       "TurnSpeed": 2, "moveSpeedback": 3, "moveSpeedforward": 6, "player": "/Shell"}]},
    {"name": "Rocket", "tag": "PlayerMissile", "components": [
      {"type": "Rigidbody"},
      {"type": "HomingMissilePlayer", "Target": "/Drone", "speed": 12, "turnSpeed": 3,
       "missileDamage": 40, "Enemy": "/Drone"}]}
  ]})";

class HullContent : public ::testing::Test {
 protected:
  HullContent() : h(sky::WorldOptions{}, 0.02f) {}
  // Dereferences both lookups unchecked, so the path must name an object that exists and carries a
  // T. Tests therefore assert loaded before the first call.
  template <class T>
  T& on(const char* path) {
    return *h.world().find(path)->get<T>();
  }

  // Must stay declared above loaded: members initialise in declaration order, and loaded's
  // initialiser already builds the scene into h.world().
  sky::Harness h;
  ::testing::AssertionResult loaded = content_test::build(kScene, h.world());
};

// No frame runs in this test, so the values seen are those the loader wrote, before any component
// has started.
TEST_F(HullContent, EveryAuthoredFieldLoadsUnderItsName) {
  ASSERT_TRUE(loaded);
  sky::World& w = h.world();

  const auto& hp = on<PlayerHP>("Hull");
  // The content names only the object's path; the field is typed, so it must resolve to the Image
  // component on that object.
  EXPECT_EQ(hp.HealthBar.get(), &on<sky::Image>("Hud/HealthBar"));
  EXPECT_EQ(hp.index, 2);
  // A "#" reference resolves to the template itself, not to a copy, hence the comparison of
  // addresses.
  EXPECT_EQ(hp.playerExplosion.get(), w.find_template("Boom"));
  EXPECT_EQ(hp.Hit.get(), w.find_template("Spark"));
  EXPECT_EQ(hp.CountinueQuestion.get(), w.find("Hud/Continue"));
  EXPECT_EQ(hp.PlayerHitPoint, 1.0f);
  EXPECT_EQ(hp.currenthealth, 1.0f);

  const auto& button = on<AbilityButtons>("Hud/Rocket button");
  EXPECT_TRUE(button.RocketOne && button.RocketTwo && button.Speedboost && button.DoubleFire);

  const auto& old = on<PlayerHealth>("Old hull");
  EXPECT_EQ(old.HP, 30);
  EXPECT_EQ(old.EnemyDamage, 15);
  EXPECT_NE(w.find("Shell")->get<shield>(), nullptr);

  const auto& follower = on<MiniDroneFollow>("Drone");
  EXPECT_EQ(follower.target.get(), w.find("Shell"));
  EXPECT_EQ(follower.shortestDistance, 4.0f);
  EXPECT_EQ(follower.playerTag, "Player");
  EXPECT_EQ(follower.TurnSpeed, 2.0f);
  EXPECT_EQ(follower.moveSpeedback, 3.0f);
  EXPECT_EQ(follower.moveSpeedforward, 6.0f);

  const auto& rocket = on<HomingMissilePlayer>("Rocket");
  EXPECT_EQ(rocket.Target.get(), w.find("Drone"));
  EXPECT_EQ(rocket.Enemy.get(), w.find("Drone"));
  EXPECT_EQ(rocket.speed, 12.0f);
  EXPECT_EQ(rocket.turnSpeed, 3.0f);
  EXPECT_EQ(rocket.missileDamage, 40.0f);

  const sky::Object* laser = w.find_template("Laser");
  const auto* marker = laser->get<PlayerShot>();
  ASSERT_NE(marker, nullptr);
  // "./Glow" is resolved from the object holding the component, so inside a template it finds the
  // template's own child.
  EXPECT_EQ(marker->shotObject.get(), laser->child(0));
  EXPECT_EQ(marker->shotObjectcolor, glm::vec4(0.25f, 0.5f, 1.0f, 0.75f));
}

// Started, the authored parts meet: the hull takes its points from the store, the follower its
// target by tag, and the buttons' operations reach the hulls.
TEST_F(HullContent, TheLoadedSceneRunsAndItsOperationsBind) {
  ASSERT_TRUE(loaded);
  sky::World& w = h.world();
  // The key ends in the hull's index, 2. It has to be set before the first frame, because the hull
  // reads it when it starts; 100 then replaces the authored 1.
  w.store().set_float("PlayerHealth2", 100.0f);
  h.frames(1);
  const auto& hp = on<PlayerHP>("Hull");
  EXPECT_EQ(hp.PlayerHitPoint, 100.0f);
  EXPECT_FALSE(w.find("Hud/Continue")->active_self());
  // The content pointed player at the Shell. Finding the Hull here shows that the lookup by
  // playerTag replaced the authored reference.
  EXPECT_EQ(on<MiniDroneFollow>("Drone").player.get(), w.find("Hull"));

  // Taken before the click, since the last bound operation destroys this object and the Ref must
  // be able to report that afterwards.
  sky::Ref<sky::Object> old = w.find("Old hull")->ref();
  // One click runs all four bindings at once: the hull goes from 100 to 100 - 30 = 70, a fill of
  // 0.7, and the old hull from 30 to 30 - 15 - 15 = 0.
  ASSERT_TRUE(on<sky::Button>("Hud/Hurt").click());
  EXPECT_EQ(hp.currenthealth, 70.0f);
  EXPECT_FLOAT_EQ(on<sky::Image>("Hud/HealthBar").fill_amount, 0.7f);
  // Still readable although Destroy has run: the object remains until the next frame, which is why
  // the Ref is checked only after one more.
  EXPECT_EQ(on<PlayerHealth>("Old hull").HP, 0);
  h.frames(1);
  EXPECT_FALSE(old) << "exactly 0 after two hits of 15";
}

}  // namespace
}  // namespace skylance
