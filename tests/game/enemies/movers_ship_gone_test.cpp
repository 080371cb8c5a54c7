// Enemies keep being made after the ship is lost: drones, turrets and tanks made before or after
// the loss run on without a fault, hold still or fall idle, and take a ship that comes back.

#include <gtest/gtest.h>

#include "game/enemies/AiDrone.h"
#include "game/enemies/Torrets1.h"
#include "game/enemies/tank1.h"
#include "movers_scene.h"

namespace skylance {
namespace {

using movers_test::Arena;

struct Enemies {
  sky::Object* drone;
  Torrets1* turret;
  tank1* tank;
};

Enemies make_enemies(Arena& a, const char* suffix) {
  const std::string s = suffix;
  sky::Object& drone = a.point("Drone" + s, {0.0f, 0.0f, 20.0f});
  drone.add<AiDrone>().awayfromplayer = 2.0f;
  sky::Object& base = a.point("Turret" + s, {8.0f, 0.0f, 0.0f});
  Torrets1& turret = base.add<Torrets1>();
  turret.range = 20.0f;
  turret.WaitForNextFire = 0.5f;
  turret.PartToRotate = a.point("Head" + s, {8.0f, 1.0f, 0.0f}, base.ref()).ref();
  turret.TurnSpeed = 5.0f;
  turret.SpawnPositions = {turret.PartToRotate};
  turret.CannonShot = a.templ("Cannon");
  sky::Object& hull = a.point("Tank" + s, {-8.0f, 0.0f, 0.0f});
  tank1& tank = hull.add<tank1>();
  tank.range = 20.0f;
  tank.SpawnPosition = hull.ref();
  tank.Tankshot = a.templ("Shell");
  return {&drone, &turret, &tank};
}

TEST(MoverShipGone, DronesAndGunsRunOnWithoutTheShip) {
  Arena a;
  const Enemies before = make_enemies(a, "Before");
  a.h.seconds(1.0f);
  ASSERT_EQ(before.turret->target, a.hull);
  a.lose_ship();
  const Enemies after = make_enemies(a, "After");
  const int cannon = a.copies("Cannon"), shells = a.copies("Shell");
  const glm::vec3 droneBefore = before.drone->position();
  a.h.seconds(3.0f);

  EXPECT_EQ(before.turret->target, nullptr);
  EXPECT_EQ(after.turret->target, nullptr);
  EXPECT_EQ(before.tank->target, nullptr);
  EXPECT_EQ(a.copies("Cannon"), cannon);  // no volley at a ship that is gone
  EXPECT_EQ(a.copies("Shell"), shells);
  EXPECT_EQ(before.drone->position(), droneBefore);  // nothing to chase
  EXPECT_EQ(after.drone->position(), glm::vec3(0.0f, 0.0f, 20.0f));
  for (const sky::LogLine& line : a.h.log().lines())
    EXPECT_NE(line.level, sky::LogLevel::error) << line.text;

  // A ship that comes back is taken by the guns' next search.
  a.add_ship();
  a.h.seconds(0.6f);
  EXPECT_EQ(after.turret->target, a.hull);
  EXPECT_EQ(before.tank->target, a.hull);
  EXPECT_GT(a.copies("Cannon"), cannon);
}

}  // namespace
}  // namespace skylance
