// The homing rocket: the target it picks at launch, its limited turn towards it, and straight
// flight without one.

#include "game/player/HomingMissilePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/testing/harness.h"

namespace skylance {
namespace {

// Frames are one physics step (0.02 s) long.
class Rocket : public ::testing::Test {
 protected:
  Rocket() : h({}, 0.02f) {}

  sky::Object& enemy(const std::string& name, const std::string& tag, glm::vec3 at = {}) {
    sky::Object& o = h.create(name);
    o.set_tag(tag);
    o.set_position(at);
    return o;
  }
  // A rocket at the origin with its nose along +z.
  HomingMissilePlayer& launch(float speed, float turn) {
    // No frame has run when this returns, so a test can still set fields such as Enemy before the
    // rocket chooses its target.
    sky::Object& o = h.create("Rocket");
    o.set_tag("PlayerMissile");
    // Replaced on every launch, so body belongs to the most recent rocket only and is null before
    // the first one.
    body = &o.add<sky::Rigidbody>();
    auto& m = o.add<HomingMissilePlayer>();
    m.speed = speed;
    m.turnSpeed = turn;
    return m;
  }
  // Angle between the rocket's nose and the line to `p`, degrees.
  float off_by(const HomingMissilePlayer& m, glm::vec3 p) {
    const sky::Object& o = m.object();
    // This compares two whole orientations, so a roll would count as well as the heading. For a
    // target level with the rocket it is the plain heading difference: nose along +z and target on
    // +x gives 90. The point must differ from the rocket's position, or there is no direction to
    // look along.
    return sky::angle_degrees(o.rotation(), sky::look_rotation(p - o.position()));
  }

  sky::Harness h;
  sky::Rigidbody* body = nullptr;
};

TEST_F(Rocket, PicksItsTargetByKindThenByAge) {
  // In the first three scenes the expected target is created last, so a choice by age alone would
  // take Enemy1 and fail.
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> scene;  // name, tag, in creation order
    const char* target;                                      // null: none
  } cases[] = {
      {"mini drones first",
       {{"Enemy1", "Enemy"}, {"Jet", "Airjet"}, {"Heli", "Helicopter"}, {"Drone", "Minidrone"}},
       "Drone"},
      {"then helicopters",
       {{"Enemy1", "Enemy"}, {"Jet", "Airjet"}, {"Heli", "Helicopter"}},
       "Heli"},
      {"then jets", {{"Enemy1", "Enemy"}, {"Jet", "Airjet"}}, "Jet"},
      {"only plain enemies left", {{"Enemy1", "Enemy"}, {"Enemy2", "Enemy"}}, "Enemy1"},
      {"the oldest of a kind", {{"DroneA", "Minidrone"}, {"DroneB", "Minidrone"}}, "DroneA"},
      {"nothing to chase", {{"Rock", "Boundary"}, {"Ship", "PlayerPointer"}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one harness. Without this, the Drone of the first row would still be there to
    // win the second.
    h.world().clear_scene();
    // Everything stands at the default origin, as the rocket does, so distance cannot decide the
    // choice.
    for (const auto& [name, tag] : c.scene) enemy(name, tag);
    HomingMissilePlayer& m = launch(10.0f, 5.0f);
    h.frames(1);
    if (c.target) {
      ASSERT_TRUE(m.Target);
      EXPECT_EQ(m.Target->name(), c.target);
      EXPECT_EQ(m.Enemy, m.Target);
    } else {
      EXPECT_FALSE(m.Target);
    }
  }
}

TEST_F(Rocket, AnAuthoredEnemyIsKept) {
  // The drone is both the older object and the preferred kind, so only the Enemy set before the
  // first frame can make Turret the target.
  enemy("Drone", "Minidrone");
  sky::Object& chosen = enemy("Turret", "Enemy");
  HomingMissilePlayer& m = launch(10.0f, 5.0f);
  m.Enemy = chosen.ref();
  h.frames(1);
  ASSERT_TRUE(m.Target);
  EXPECT_EQ(m.Target->name(), "Turret");
}

TEST_F(Rocket, FliesAlongItsNoseAndTurnsAtMostTurnSpeedPerStep) {
  // At this range the rocket's own motion hardly shifts the bearing: 0.2 units in a step is about
  // 0.01 degrees, inside the tolerances below.
  const glm::vec3 target{1000.0f, 0.0f, 0.0f};  // 90 degrees to the right, far off
  enemy("Heli", "Helicopter", target);
  HomingMissilePlayer& m = launch(10.0f, 5.0f);
  h.frames(1);
  EXPECT_NEAR(off_by(m, target), 85.0f, 0.05f);
  // The velocity of a step is the nose before that step's turn.
  EXPECT_NEAR(glm::length(body->velocity), 10.0f, 1e-4f);
  // Had the turn come first, z would be 10 * cos(5 degrees), about 9.96, and this would fail.
  EXPECT_NEAR(body->velocity.z, 10.0f, 1e-4f);
  const float before = off_by(m, target);
  h.frames(1);
  EXPECT_NEAR(off_by(m, target), before - 5.0f, 0.1f);
  // About 80 degrees remain, which takes 16 steps at 5 degrees each; the other steps are margin.
  h.frames(40);
  EXPECT_LT(off_by(m, target), 1.0f) << "on course once the turn has caught up";
  EXPECT_NEAR(glm::length(body->velocity), 10.0f, 1e-4f);
  EXPECT_GT(glm::dot(glm::normalize(body->velocity), m.object().forward()), 0.9999f)
      << "the velocity follows the turned nose";
}

TEST_F(Rocket, NeverTurnsWithoutTurnSpeedOrTarget) {
  const struct {
    const char* name;
    float turn;
    bool with_target;
  } cases[] = {{"turn speed 0", 0.0f, true},
               {"negative turn speed", -3.0f, true},
               {"no target", 5.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.world().clear_scene();
    // The jet is 90 degrees off the nose, so the slightest turn would show in the rotation.
    if (c.with_target) enemy("Jet", "Airjet", {20.0f, 0.0f, 0.0f});
    HomingMissilePlayer& m = launch(10.0f, c.turn);
    h.frames(10);
    EXPECT_NEAR(sky::angle_degrees(m.object().rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(m.object().position().z, 10.0f * 0.02f * 10.0f, 1e-3f);
    EXPECT_NEAR(m.object().position().x, 0.0f, 1e-5f);
  }
}

TEST_F(Rocket, FliesStraightOnOnceItsTargetIsDestroyed) {
  sky::Object& heli = enemy("Heli", "Helicopter", {20.0f, 0.0f, 0.0f});
  HomingMissilePlayer& m = launch(10.0f, 5.0f);
  h.frames(3);
  h.world().destroy(heli);
  h.frames(1);
  // Sampled after the frame that follows the destruction, so only later turning is judged. The
  // drone added next lies on the opposite side, where chasing it would swing the nose away from
  // this heading.
  const glm::quat heading = m.object().rotation();
  enemy("Drone", "Minidrone", {-20.0f, 0.0f, 0.0f});  // the choice was made at launch
  h.frames(10);
  EXPECT_NEAR(sky::angle_degrees(m.object().rotation(), heading), 0.0f, 1e-3f);
  EXPECT_FALSE(m.Target);
}

}  // namespace
}  // namespace skylance
