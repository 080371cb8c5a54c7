// The aimed guns: the turret's and the tank's target search (taken within range, never dropped
// for distance, ties to the first found), their cadence, and the turret's turn about the
// vertical axis only.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/Torrets1.h"
#include "game/enemies/tank1.h"
#include "movers_scene.h"

namespace skylance {
namespace {

using movers_test::Arena;
using movers_test::ArenaOptions;

// A turret at `at` whose head sits `head_offset` from it, two muzzles, shots that stay where
// they are made (speed 0), so every volley can be counted as copies of "Cannon".
Torrets1& turret(Arena& a, glm::vec3 at, float range, float wait,
                 glm::vec3 head_offset = {0.0f, 1.0f, 0.0f}) {
  sky::Object& base = a.point("Turret", at);
  sky::Object& head = a.point("Head", at + head_offset, base.ref());
  Torrets1& gun = base.add<Torrets1>();
  gun.range = range;
  gun.WaitForNextFire = wait;
  gun.PartToRotate = head.ref();
  gun.TurnSpeed = 1000.0f;  // the whole turn in one frame unless a test slows it
  gun.SpawnPositions = {a.point("MuzzleL", at + glm::vec3(-1, 1, 1), head.ref()).ref(),
                        a.point("MuzzleR", at + glm::vec3(1, 1, 1), head.ref()).ref()};
  sky::Ref<sky::Object> shot = a.templ("Cannon");
  shot->add<EnemyShot>();
  gun.CannonShot = shot;
  gun.EnemyDamagePoint = 7;
  return gun;
}

tank1& tank(Arena& a, glm::vec3 at, float range) {
  sky::Object& body = a.point("Tank", at);
  tank1& gun = body.add<tank1>();
  gun.range = range;
  gun.SpawnPosition = a.point("Barrel", at + glm::vec3(0, 1, 1), body.ref()).ref();
  gun.Tankshot = a.templ("Shell");
  return gun;
}

TEST(MoverGuns, ATurretNeverDropsATargetForDistance) {
  Arena a(ArenaOptions{.frame = 0.0625f});  // four frames to a volley
  Torrets1& gun = turret(a, {10.0f, 0.0f, 0.0f}, 20.0f, 0.25f);
  a.h.frames(1);
  EXPECT_EQ(gun.target, a.hull);
  EXPECT_EQ(a.copies("Cannon"), 2);  // the first volley in the first frame with a target
  EXPECT_EQ(a.plays("Rockets"), 1);

  // 100 units away and behind the turret: still its target, still shot at, still followed.
  a.move_ship({10.0f, 0.0f, -100.0f});
  a.h.seconds(2.0f);
  EXPECT_EQ(gun.target, a.hull);
  EXPECT_EQ(a.plays("Rockets"), 9);  // one volley every 0.25 s
  EXPECT_EQ(a.copies("Cannon"), 18);
  EXPECT_NEAR(std::abs(sky::yaw_degrees(gun.PartToRotate->rotation())), 180.0f, 1e-3f);
}

TEST(MoverGuns, AGunWhoseOnlyCandidateIsOutOfRangeStaysIdle) {
  Arena a;
  Torrets1& gun = turret(a, {25.0f, 0.0f, 0.0f}, 20.0f, 0.25f);
  tank1& cannon = tank(a, {0.0f, 0.0f, 25.0f}, 20.0f);
  a.h.seconds(3.0f);
  EXPECT_EQ(gun.target, nullptr);
  EXPECT_EQ(cannon.target, nullptr);
  EXPECT_EQ(a.copies("Cannon"), 0);
  EXPECT_EQ(a.copies("Shell"), 0);
  EXPECT_EQ(a.plays("Rockets"), 0);

  // Within range at the next search, every 0.5 s.
  a.move_ship({12.5f, 0.0f, 12.5f});
  a.h.seconds(0.6f);
  EXPECT_EQ(gun.target, a.hull);
  EXPECT_EQ(cannon.target, a.hull);
}

TEST(MoverGuns, TheSearchTakesTheNearestAndTiesGoToTheFirstFound) {
  const struct {
    const char* what;
    glm::vec3 second;  // where a second "Player" object, made after the hull, stands
    bool second_taken;
  } cases[] = {
      {"at the same distance", {-10.0f, 0.0f, 0.0f}, false},
      {"strictly nearer", {-9.0f, 0.0f, 0.0f}, true},
      {"farther", {-11.0f, 0.0f, 0.0f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Arena a;
    a.move_ship({10.0f, 0.0f, 0.0f});
    sky::Object& second = a.body("Decoy", "Player", c.second);
    Torrets1& gun = turret(a, {}, 20.0f, 1.0f);
    tank1& cannon = tank(a, {}, 20.0f);
    a.h.frames(1);
    const sky::Ref<sky::Object> expected = c.second_taken ? second.ref() : a.hull;
    EXPECT_EQ(gun.target, expected);
    EXPECT_EQ(cannon.target, expected);
  }
}

TEST(MoverGuns, WaitForNextFireZeroFiresAVolleyEveryFrame) {
  Arena a;
  turret(a, {5.0f, 0.0f, 0.0f}, 20.0f, 0.0f);
  a.h.frames(10);
  EXPECT_EQ(a.plays("Rockets"), 10);
  EXPECT_EQ(a.copies("Cannon"), 20);
}

TEST(MoverGuns, TheTurretStampsItsDamageOnTheShotItFires) {
  Arena a;
  Torrets1& gun = turret(a, {5.0f, 0.0f, 0.0f}, 20.0f, 1.0f);
  a.h.frames(1);
  EXPECT_EQ(gun.CannonShot->get<EnemyShot>()->ShotDamagePoint, 7.0f);
  for (EnemyShot* shot : a.h.world().find_components<EnemyShot>())
    EXPECT_EQ(shot->ShotDamagePoint, 7.0f);
  EXPECT_EQ(a.h.world().find_components<EnemyShot>().size(), 2u);
}

TEST(MoverGuns, ATankFiresAtOnceThenEveryTwoSeconds) {
  Arena a(ArenaOptions{.frame = 0.25f});
  tank(a, {0.0f, 0.0f, 10.0f}, 20.0f);
  const struct {
    int frames;  // ticks so far, 0.25 s each
    int shells;
  } timeline[] = {{1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
  int ticked = 0;
  for (const auto& t : timeline) {
    a.h.frames(t.frames - ticked);
    ticked = t.frames;
    EXPECT_EQ(a.copies("Shell"), t.shells) << "after " << t.frames << " frames";
  }
  EXPECT_EQ(a.plays("Rockets"), 0);
  EXPECT_EQ(a.h.world().find("Tank")->rotation(), glm::quat(1, 0, 0, 0));  // never turns
}

TEST(MoverGuns, TheTurretHeadTurnsAboutTheVerticalOnlyAimedFromTheTurret) {
  // The target is above and ahead-right of the turret; the head stands 5 units to the right.
  // Aimed from the head, the heading would be atan(5/10) ≈ 26.6°; from the turret it is 45°.
  Arena a;
  a.move_ship({10.0f, 5.0f, 10.0f});
  Torrets1& gun = turret(a, {}, 30.0f, 1.0f, {5.0f, 0.0f, 0.0f});
  a.h.frames(1);
  const glm::vec3 euler = sky::to_euler_degrees(gun.PartToRotate->rotation());
  EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
  EXPECT_NEAR(euler.x, 0.0f, 1e-3f);  // no pitch towards the raised target
  EXPECT_NEAR(euler.z, 0.0f, 1e-3f);

  // A slow head covers part of the remaining turn each frame and comes round in time.
  gun.TurnSpeed = 2.0f;
  a.move_ship({-10.0f, 5.0f, 10.0f});  // now at -45°
  a.h.frames(1);
  const float first = sky::yaw_degrees(gun.PartToRotate->rotation());
  EXPECT_LT(first, 45.0f);
  EXPECT_GT(first, 40.0f);
  a.h.seconds(5.0f);
  EXPECT_NEAR(sky::yaw_degrees(gun.PartToRotate->rotation()), -45.0f, 0.1f);
}

}  // namespace
}  // namespace skylance
