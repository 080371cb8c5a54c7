// Enemy guns and shots: the volley cadence, one shot per muzzle along its axis, the damage stamped
// on the shot template (the last enemy to start wins), shots flying through enemies and
// boundaries, the shield stopping them, and guns firing on after the ship is lost.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "combat_scene.h"
#include "engine/math/math.h"
#include "game/enemies/EnemyAttack.h"

namespace skylance {
namespace {

using combat_test::kHullAt;
using combat_test::Mission;

// A shot template named "Bolt" flying at `speed`.
sky::Ref<sky::Object> bolt(Mission& m, float speed) {
  sky::Ref<sky::Object> t = m.templ("Bolt");
  t->add<sky::SphereCollider>().radius = 0.5f;
  t->add<EnemyShot>().speed = speed;
  return t;
}

// A gun at `at` whose muzzles face the given headings (degrees about y; 180 faces -z).
EnemyAttack& gun(Mission& m, glm::vec3 at, sky::Ref<sky::Object> shot,
                 std::initializer_list<float> headings) {
  sky::Object& o = m.h.create("Gun");
  o.set_position(at);
  EnemyAttack& g = o.add<EnemyAttack>();
  g.shot = shot;
  g.delay = 1.0f;
  g.fireRate = 0.5f;
  g.EnemyDamagePoint = 12;
  float x = -1.0f;
  for (float heading : headings) {
    sky::Object& muzzle = m.h.create("Muzzle", o.ref());
    muzzle.set_local_position({x, 0.0f, 0.0f});
    muzzle.set_local_rotation(sky::euler_degrees({0.0f, heading, 0.0f}));
    g.shotSpawns.push_back(muzzle.ref());
    x += 2.0f;
  }
  return g;
}

std::vector<EnemyShot*> shots(Mission& m) {
  return m.h.world().find_components<EnemyShot>();
}

TEST(CombatFire, AVolleyFromEveryMuzzleAfterTheDelayThenAtTheFireRate) {
  Mission m;
  sky::Ref<sky::Object> shot = bolt(m, 0.0f);
  gun(m, {0.0f, 0.0f, 20.0f}, shot, {0.0f, 90.0f});
  gun(m, {0.0f, 0.0f, 40.0f}, shot, {});  // no muzzles: never fires
  m.h.seconds(0.9f);
  EXPECT_EQ(m.copies("Bolt"), 0);
  m.h.seconds(0.2f);
  ASSERT_EQ(m.copies("Bolt"), 2);
  const std::vector<EnemyShot*> first = shots(m);
  EXPECT_EQ(first[0]->object().position(), glm::vec3(-1.0f, 0.0f, 20.0f));
  EXPECT_EQ(first[1]->object().position(), glm::vec3(1.0f, 0.0f, 20.0f));
  EXPECT_LT(
      sky::angle_degrees(first[1]->object().rotation(), sky::euler_degrees({0.0f, 90.0f, 0.0f})),
      0.01f);
  m.h.seconds(0.5f);
  EXPECT_EQ(m.copies("Bolt"), 4);
  m.h.seconds(0.5f);
  EXPECT_EQ(m.copies("Bolt"), 6);
}

TEST(CombatFire, ASharedShotTemplateCarriesTheDamageOfTheLastGunToStart) {
  Mission m;
  sky::Ref<sky::Object> shot = bolt(m, 0.0f);
  gun(m, {0.0f, 0.0f, 20.0f}, shot, {0.0f});
  m.h.frames(1);
  EXPECT_EQ(shot->get<EnemyShot>()->ShotDamagePoint, 12.0f);
  m.h.seconds(0.5f);
  EnemyAttack& second = gun(m, {0.0f, 0.0f, 40.0f}, shot, {});
  second.EnemyDamagePoint = 30;
  m.h.seconds(0.6f);  // the first gun fires after the second one started
  ASSERT_EQ(shots(m).size(), 1u);
  EXPECT_EQ(shots(m)[0]->ShotDamagePoint, 30.0f);
}

// A shot fired at the hull passes an enemy and a boundary on its way.
struct Lane {
  explicit Lane(bool shielded) {
    m.h.frames(1);
    gun(m, {1.0f, 0.0f, -20.0f}, bolt(m, 50.0f), {180.0f}).delay = 0.1f;
    drone = &m.enemy(100.0f, {0.0f, 0.0f, -30.0f});
    m.body("Edge", "Boundary", {0.0f, 0.0f, -40.0f});
    if (shielded) m.body("Shell", "Shield", {0.0f, 0.0f, -46.0f});
    m.h.seconds(1.0f);
  }
  Mission m;
  EnemyHP* drone = nullptr;
};

TEST(CombatFire, ShotsFlyThroughEnemiesAndBoundariesToTheHull) {
  Lane lane(false);
  EXPECT_EQ(lane.drone->currenthealth, 100.0f);
  EXPECT_EQ(lane.m.hull->currenthealth, 88.0f);
  EXPECT_EQ(lane.m.copies("Bolt"), 1);  // the second volley is on its way; the first is spent
}

TEST(CombatFire, TheShieldStopsThemUnhurt) {
  Lane lane(true);
  EXPECT_EQ(lane.m.hull->currenthealth, 100.0f);
  EXPECT_EQ(lane.m.copies("Bolt"), 1);
}

TEST(CombatFire, AGunFiresOnAfterTheShipIsLostAndItsShotsHurtTheNextHull) {
  Mission m;
  gun(m, {0.0f, 0.0f, 20.0f}, bolt(m, 10.0f), {180.0f});
  m.h.frames(1);
  m.lose_ship();
  m.h.seconds(1.2f);
  ASSERT_EQ(m.copies("Bolt"), 1);
  EnemyShot* flying = shots(m)[0];
  EXPECT_FALSE(flying->playerHP);
  const float z = flying->object().position().z;
  m.h.seconds(1.0f);
  EXPECT_EQ(m.copies("Bolt"), 3);
  EXPECT_LT(flying->object().position().z, z - 9.0f);  // flies on

  // A hull that turns up later is hurt by a shot that found none when it started.
  m.add_ship();
  m.hull->object().set_position(flying->object().position() + glm::vec3(0.0f, 0.0f, -2.0f));
  m.h.frames(20);
  EXPECT_EQ(m.hull->currenthealth, 88.0f);
}

}  // namespace
}  // namespace skylance
