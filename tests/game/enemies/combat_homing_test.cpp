// The enemies' homing missile: at most turnSpeed degrees per physics step whatever the step's
// length, its path one step behind its heading, straight flight without a target or turn.

#include <gtest/gtest.h>

#include "combat_scene.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/HomingMissileEnemy.h"

namespace skylance {
namespace {

using combat_test::kHullAt;
using combat_test::Mission;
using combat_test::MissionOptions;

// A missile 100 units left of the hull, nose along +z: the hull lies 90 degrees to its right.
struct Launch {
  explicit Launch(float step, float turn = 5.0f) : m(MissionOptions{.frame = step}) {
    m.h.world().time().physics_step = step;
    sky::Object& o = m.h.create("Missile");
    o.set_position(kHullAt + glm::vec3(-100.0f, 0.0f, 0.0f));
    body = &o.add<sky::Rigidbody>();
    missile = &o.add<HomingMissileEnemy>();
    missile->speed = 1.0f;
    missile->turnSpeed = turn;
  }
  float turned() const {
    return sky::angle_degrees(missile->object().rotation(), glm::quat(1, 0, 0, 0));
  }

  Mission m;
  sky::Rigidbody* body = nullptr;
  HomingMissileEnemy* missile = nullptr;
};

TEST(CombatHoming, TurnsTheSameAnglePerPhysicsStepWhateverItsLength) {
  for (float step : {0.02f, 0.01f}) {
    SCOPED_TRACE(step);
    Launch l(step);
    l.m.h.frames(1);
    EXPECT_NEAR(l.turned(), 5.0f, 0.01f);
    l.m.h.frames(9);
    EXPECT_NEAR(l.turned(), 50.0f, 0.01f);
    l.m.h.frames(10);
    EXPECT_NEAR(l.turned(), 90.0f, 1.0f);  // facing the hull, it turns no further
  }
}

TEST(CombatHoming, ItsPathLagsItsHeadingByOneStep) {
  Launch l(0.02f);
  l.m.h.frames(1);
  // The first step flew along the nose it had before that step's turn.
  EXPECT_EQ(l.body->velocity, glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_NEAR(l.turned(), 5.0f, 0.01f);
  l.m.h.frames(1);
  EXPECT_LT(glm::length(l.body->velocity -
                        sky::euler_degrees({0.0f, 5.0f, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f)),
            1e-4f);
}

TEST(CombatHoming, WithoutTurnOrTargetItFliesStraightOn) {
  Launch still(0.02f, 0.0f);
  still.m.h.frames(25);
  EXPECT_EQ(still.turned(), 0.0f);
  EXPECT_NEAR(still.missile->object().position().z, kHullAt.z + 0.5f, 1e-4f);

  Launch lost(0.02f);
  lost.m.h.frames(2);
  lost.m.lose_ship();
  const float heading = lost.turned();
  lost.m.h.frames(10);
  EXPECT_FALSE(lost.missile->Target);
  EXPECT_EQ(lost.turned(), heading);
}

}  // namespace
}  // namespace skylance
