// The enemy hull: hits and the health bar, the killing hit, destruction (shake, explosion, drop at
// sea level, kill report by kind, score), the shot damage taken from the ship, and missing
// partners.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "combat_scene.h"
#include "engine/math/math.h"
#include "engine/ui/slider.h"

namespace skylance {
namespace {

using combat_test::Mission;
using combat_test::MissionOptions;

// Each shot takes 35, so health goes 80, 45, 10 and then -25. The enemy is watched through a Ref
// because `e` must not be touched once the third shot has destroyed the object.
TEST(CombatEnemyHull, HitsLowerHealthAndBarUntilTheOneThatTakesItBelowZero) {
  Mission m;
  EnemyHP& e = m.enemy(80.0f);
  auto& bar = m.h.create("Bar").add<sky::Slider>();
  e.HealthBar = bar.ref_as<sky::Slider>();
  const sky::Ref<sky::Object> enemy = e.object_ref();
  m.h.frames(1);
  EXPECT_EQ(e.currenthealth, 80.0f);

  m.body("Shot", "PlayerShot", {});
  m.h.frames(1);
  EXPECT_EQ(e.currenthealth, 45.0f);
  // The bar shows the share of full health, here 45 / 80 = 0.5625, and not the health itself.
  EXPECT_FLOAT_EQ(bar.value, 45.0f / 80.0f);
  EXPECT_EQ(m.plays("Hits"), 1);
  EXPECT_EQ(m.copies("Hit"), 1);
  EXPECT_EQ(m.copies("Shot"), 0);  // the shot is spent

  m.body("Shot", "PlayerShot", {});
  m.h.frames(1);
  EXPECT_EQ(e.currenthealth, 10.0f);
  EXPECT_EQ(m.plays("EnemyDestroy"), 0);

  // 35 against 10: the overkill destroys it by this hit, not a later one.
  m.body("Shot", "PlayerShot", {});
  m.h.frames(1);
  EXPECT_FALSE(enemy);
  // The killing shot still plays the hit cue before the destruction, so three shots make three
  // plays.
  EXPECT_EQ(m.plays("Hits"), 3);
  EXPECT_EQ(m.plays("EnemyDestroy"), 1);
  EXPECT_EQ(m.copies("Explosion"), 1);
  // Hits alone score nothing: the 10 points come once, with the destruction.
  EXPECT_EQ(m.score(), 10.0f);
}

// With no health left to take, the contact goes straight to destruction. Everything that follows a
// normal kill still happens, from explosion and drop to kill count and score; only the hit sound
// and hit effect are left out.
TEST(CombatEnemyHull, ZeroHealthIsDestroyedByItsFirstContactWithoutTheHitCue) {
  Mission m;
  const sky::Ref<sky::Object> enemy = m.enemy(0.0f).object_ref();
  m.h.frames(1);
  m.body("Shot", "PlayerShot", {});
  m.h.frames(1);
  EXPECT_FALSE(enemy);
  EXPECT_EQ(m.plays("Hits"), 0);
  EXPECT_EQ(m.copies("Hit"), 0);
  EXPECT_EQ(m.plays("EnemyDestroy"), 1);
  EXPECT_EQ(m.copies("Explosion"), 1);
  EXPECT_EQ(m.copies("Drop"), 1);
  EXPECT_EQ(m.gc->miniDroneDestroyCount, 1.0f);
  EXPECT_EQ(m.score(), 10.0f);
}

// The rocket's own 60 is taken and not the 35 of the ship's shots: 100 - 60 = 40, where a shot
// would have left 65.
TEST(CombatEnemyHull, ARocketHitsWithItsOwnDamageAndIsSpent) {
  Mission m;
  EnemyHP& e = m.enemy(100.0f);
  m.h.frames(1);
  const sky::Ref<sky::Object> rocket = m.rocket({}, 60.0f).ref();
  m.h.frames(1);
  EXPECT_EQ(e.currenthealth, 40.0f);
  EXPECT_FALSE(rocket);
}

// The three coordinates differ and the enemy is turned, so a swapped axis or a lost rotation shows
// up in the checks.
TEST(CombatEnemyHull, DestructionShakesExplodesAndDropsAtSeaLevelUnderTheEnemy) {
  Mission m;
  EnemyHP& e = m.enemy(10.0f, {4.0f, 7.0f, 9.0f});
  e.camerashake = true;
  const glm::quat turned = sky::euler_degrees({0.0f, 30.0f, 0.0f});
  e.object().set_rotation(turned);
  m.h.frames(1);
  // The test sets no camera; the enemy has found the one carrying the shaker by the end of its
  // first frame.
  EXPECT_EQ(e.MainCamera.get(), &m.shaker->object());
  m.body("Shot", "PlayerShot", {4.0f, 7.0f, 9.0f});
  m.h.frames(1);

  EXPECT_EQ(m.shaker->active_shakes(), 1u);
  sky::Object* boom = m.copy_named("Explosion");
  sky::Object* drop = m.copy_named("Drop");
  ASSERT_TRUE(boom && drop);
  EXPECT_EQ(boom->position(), glm::vec3(4.0f, 7.0f, 9.0f));
  // Only the height changes, from 7 to 0; x and z stay under the enemy. The explosion above keeps
  // the full position.
  EXPECT_EQ(drop->position(), glm::vec3(4.0f, 0.0f, 9.0f));
  // Rotations are compared by the angle between them, which leaves room for rounding.
  EXPECT_LT(sky::angle_degrees(drop->rotation(), turned), 0.01f);
}

// The flags are independent, so an enemy marked as both drone and jet raises both counters and
// adds 2 to TotalKills for a single kill. One with no flag adds nothing there.
TEST(CombatEnemyHull, EachKindFlagCountsByItselfAndNoDropMeansNone) {
  const struct {
    bool drone, jet, heli;
    float drones, jets, helis, total;
  } cases[] = {
      {true, false, false, 1, 0, 0, 1},  {false, true, false, 0, 1, 0, 1},
      {false, false, true, 0, 0, 1, 1},  {true, true, false, 1, 1, 0, 2},
      {false, false, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drone << c.jet << c.heli);
    // A new mission for each row starts the counters and the score from zero.
    Mission m;
    EnemyHP& e = m.enemy(10.0f);
    // All three flags are written in every row, because the scene's enemy already counts as a mini
    // drone when left alone.
    e.miniDrone = c.drone;
    e.Airjet = c.jet;
    e.helicopter = c.heli;
    e.PowerUps = {};
    m.h.frames(1);
    m.body("Shot", "PlayerShot", {});
    m.h.frames(1);
    EXPECT_EQ(m.gc->miniDroneDestroyCount, c.drones);
    EXPECT_EQ(m.gc->AirjetDestroyCount, c.jets);
    EXPECT_EQ(m.gc->HelicopterDestroyCount, c.helis);
    EXPECT_EQ(m.gc->TotalKills, c.total);
    EXPECT_EQ(m.copies("Drop"), 0);
    EXPECT_EQ(m.score(), 10.0f);  // scored whether counted or not
  }
}

// The enemy keeps the 35 it read in its first frame: 100 - 35 = 65. Reading the damage again at
// the hit would leave 20.
TEST(CombatEnemyHull, TheShipsShotDamageIsTakenOnceAtStart) {
  Mission m;
  EnemyHP& e = m.enemy(100.0f);
  m.h.frames(1);
  m.ship->damagePerShot = 80.0f;  // a later change does not reach a started enemy
  m.body("Shot", "PlayerShot", {});
  m.h.frames(1);
  EXPECT_EQ(e.currenthealth, 65.0f);
}

// The enemy's first frame passes with no ship to ask, so the damage has to be looked up later. The
// result of 65 shows that the shot took the ship's usual 35.
TEST(CombatEnemyHull, AnEnemyStartedWithoutTheShipReadsTheDamageAtItsFirstShot) {
  Mission m(MissionOptions{.ship = false});
  EnemyHP& e = m.enemy(100.0f);
  m.h.frames(1);
  m.add_ship();
  m.h.frames(1);
  m.body("Shot", "PlayerShot", {});
  m.h.frames(1);
  EXPECT_EQ(e.currenthealth, 65.0f);
}

TEST(CombatEnemyHull, WithoutControllerOrCameraShakeItStillGoesWithItsExplosion) {
  Mission m(MissionOptions{.controller = false});
  // The shaker goes before the enemy's first frame, so the enemy has no camera to find although
  // camerashake asks for a shake. Neither that nor the absent controller may cut the destruction
  // short before the explosion and the drop.
  m.h.world().destroy(m.shaker->object());
  EnemyHP& e = m.enemy(10.0f);
  e.camerashake = true;
  const sky::Ref<sky::Object> enemy = e.object_ref();
  m.h.frames(1);
  m.body("Shot", "PlayerShot", {});
  m.h.frames(1);
  EXPECT_FALSE(enemy);
  EXPECT_EQ(m.copies("Explosion"), 1);
  EXPECT_EQ(m.copies("Drop"), 1);
}

}  // namespace
}  // namespace skylance
