// The follower: closing in and backing off by distance, a level turn towards the followed object,
// and standing still when there is nothing to follow.

#include "game/player/MiniDroneFollow.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/math.h"
#include "engine/testing/harness.h"

namespace skylance {
namespace {

// A follower at the origin with its nose along +z: back-off inside 5 units, 10 units per second
// forward, 4 back, turn factor 5 per second. Frames are one physics step (0.02 s) long.
class Follower : public ::testing::Test {
 protected:
  Follower() : h({}, 0.02f) {}

  sky::Object& followed(glm::vec3 at, const std::string& tag = "PlayerPointer") {
    sky::Object& o = h.create("Followed");
    o.set_tag(tag);
    o.set_position(at);
    return o;
  }
  MiniDroneFollow& follower() {
    auto& f = h.create("Drone").add<MiniDroneFollow>();
    f.shortestDistance = 5.0f;
    f.moveSpeedforward = 10.0f;
    f.moveSpeedback = 4.0f;
    f.TurnSpeed = 5.0f;
    return f;
  }
  glm::vec3 position(const MiniDroneFollow& f) const { return f.object().position(); }

  sky::Harness h;
};

TEST_F(Follower, ClosesInUnlessStrictlyCloserThanTheShortestDistance) {
  const struct {
    const char* name;
    float distance;
    float moved;  // along +z in one step
  } cases[] = {
      {"far away", 10.0f, 0.2f},
      {"exactly at the shortest distance", 5.0f, 0.2f},
      {"too close", 3.0f, -0.08f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.world().clear_scene();
    followed({0.0f, 0.0f, c.distance});
    MiniDroneFollow& f = follower();
    h.frames(1);
    EXPECT_NEAR(position(f).z, c.moved, 1e-5f);
    EXPECT_NEAR(position(f).x, 0.0f, 1e-6f);
  }
}

TEST_F(Follower, TurnsItsHeadingTowardsTheTargetAndStaysLevel) {
  const struct {
    const char* name;
    glm::vec3 at;
    float heading;  // after one step, degrees
  } cases[] = {
      {"to the right", {100.0f, 0.0f, 0.0f}, 9.0f},
      {"to the left", {-100.0f, 0.0f, 0.0f}, -9.0f},
      {"straight above ahead", {0.0f, 100.0f, 100.0f}, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.world().clear_scene();
    sky::Object& target = followed(c.at);
    MiniDroneFollow& f = follower();
    h.frames(1);
    // Moved along its nose before turning.
    EXPECT_NEAR(position(f).z, 0.2f, 1e-5f);
    EXPECT_NEAR(sky::yaw_degrees(f.object().rotation()), c.heading, 0.05f);
    EXPECT_NEAR(f.object().forward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(f.object().up().y, 1.0f, 1e-5f);
    EXPECT_EQ(f.target, target.ref());
  }
}

TEST_F(Follower, ComesRoundAndHoversAtTheShortestDistance) {
  sky::Object& target = followed({60.0f, 0.0f, 0.0f});
  MiniDroneFollow& f = follower();
  h.seconds(10.0f);
  EXPECT_NEAR(glm::distance(position(f), target.position()), 5.0f, 0.5f);
  EXPECT_NEAR(position(f).y, 0.0f, 1e-4f);
}

TEST_F(Follower, StaysWhereItIsWithNothingToFollow) {
  const struct {
    const char* name;
    const char* tag;  // of the one object in the scene
    bool destroy_it;
  } cases[] = {
      {"no object carries the tag", "Player", false},
      {"the followed object is destroyed", "PlayerPointer", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.world().clear_scene();
    sky::Object& other = followed({30.0f, 0.0f, 30.0f}, c.tag);
    MiniDroneFollow& f = follower();
    h.frames(1);
    if (c.destroy_it) h.world().destroy(other);
    h.frames(1);
    const glm::vec3 p = position(f);
    const glm::quat r = f.object().rotation();
    h.frames(20);
    EXPECT_EQ(position(f), p);
    EXPECT_EQ(f.object().rotation(), r);
  }
}

TEST_F(Follower, FollowsTheTagItIsGiven) {
  followed({0.0f, 0.0f, 50.0f});  // the ship, ignored
  sky::Object& boss = followed({50.0f, 0.0f, 0.0f}, "Boss");
  MiniDroneFollow& f = follower();
  f.playerTag = "Boss";
  h.frames(1);
  EXPECT_EQ(f.player, boss.ref());
  EXPECT_GT(sky::yaw_degrees(f.object().rotation()), 0.0f);
}

}  // namespace
}  // namespace skylance
