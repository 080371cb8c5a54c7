// The straight movers. objectspacemover and Done_Mover step along their own forward axis every
// frame, so they follow a turn and a rewritten speed; mover and orbmover give their rigid body one
// world velocity before the first frame and leave the rest to the physics.

#include "game/scenery/mover.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/testing/harness.h"
#include "game/scenery/Done_Mover.h"
#include "game/scenery/objectspacemover.h"
#include "game/scenery/orbmover.h"
#include "near.h"

namespace skylance {
namespace {

using scenery_test::near;

const glm::vec3 kStart{1.0f, 2.0f, 3.0f};

template <class Mover>
Mover& add_yawed(sky::Harness& h, float speed) {
  sky::Object& o = h.create("Mover");
  o.set_position(kStart);
  o.set_euler_angles({0.0f, 90.0f, 0.0f});  // own forward is world +x
  Mover& m = o.add<Mover>();
  m.speed = speed;
  return m;
}

// --- own-axis movers
// ------------------------------------------------------------------------------

template <class Mover>
void own_axis_mover_follows_its_axis_and_speed() {
  sky::Harness h;
  Mover& m = add_yawed<Mover>(h, 6.0f);
  sky::Object& o = m.object();
  h.frames(30);
  EXPECT_TRUE(near(o.position(), kStart + glm::vec3(3.0f, 0.0f, 0.0f)));

  // A turn and a new speed (as a spawner writes it) apply from the next frame on.
  o.set_euler_angles({0.0f, 0.0f, 0.0f});
  m.speed = -12.0f;
  h.frames(15);
  EXPECT_TRUE(near(o.position(), kStart + glm::vec3(3.0f, 0.0f, -3.0f)));

  h.world().time().time_scale = 0.0f;
  h.frames(10);
  EXPECT_TRUE(near(o.position(), kStart + glm::vec3(3.0f, 0.0f, -3.0f)));
}

TEST(objectspacemover, MovesAlongItsOwnForwardBySpeedTimesFrameTime) {
  own_axis_mover_follows_its_axis_and_speed<objectspacemover>();
}

TEST(Done_Mover, MovesAlongItsOwnForwardBySpeedTimesFrameTime) {
  own_axis_mover_follows_its_axis_and_speed<Done_Mover>();
}

TEST(OwnAxisMovers, WrittenOnATemplateTheCopyCarriesTheSpeed) {
  sky::Harness h;
  sky::Object& drone = h.create_template("Drone");
  drone.add<Done_Mover>();
  drone.get<Done_Mover>()->speed = 5.0f;  // what a hazard spawner does before each copy
  sky::Object& copy = h.world().instantiate(drone, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  h.frames(60);
  EXPECT_TRUE(near(copy.position(), {0.0f, 0.0f, 5.0f}, 1e-3f));
}

// --- launched movers
// ------------------------------------------------------------------------------

template <class Mover>
void launched_mover_keeps_its_first_world_velocity() {
  sky::Harness h;
  Mover& m = add_yawed<Mover>(h, 6.0f);
  sky::Object& o = m.object();
  auto& body = o.add<sky::Rigidbody>();
  h.frames(1);
  EXPECT_TRUE(near(body.velocity, {6.0f, 0.0f, 0.0f}));

  // Neither a new speed nor a turn changes a body already under way.
  m.speed = 100.0f;
  o.set_euler_angles({0.0f, 0.0f, 0.0f});
  h.frames(59);
  EXPECT_TRUE(near(body.velocity, {6.0f, 0.0f, 0.0f}));
  const float flown = static_cast<float>(h.world().time().physics_clock) * 6.0f;
  EXPECT_TRUE(near(o.position(), kStart + glm::vec3(flown, 0.0f, 0.0f), 1e-3f));
}

TEST(mover, SetsItsBodysVelocityOnceToWorldForwardTimesSpeed) {
  launched_mover_keeps_its_first_world_velocity<mover>();
}

TEST(orbmover, SetsItsBodysVelocityOnceToWorldForwardTimesSpeed) {
  launched_mover_keeps_its_first_world_velocity<orbmover>();
}

TEST(LaunchedMovers, WithoutARigidBodyWarnAndStayPut) {
  const struct {
    std::function<void(sky::Harness&)> add;
    const char* warning;
  } cases[] = {
      {[](sky::Harness& h) { add_yawed<mover>(h, 6.0f); },
       "mover on 'Mover': no Rigidbody to launch, the object stays where it is"},
      {[](sky::Harness& h) { add_yawed<orbmover>(h, 6.0f); },
       "orbmover on 'Mover': no Rigidbody to launch, the object stays where it is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    sky::Harness h;
    c.add(h);
    h.frames(30);
    EXPECT_TRUE(h.log().contains(sky::LogLevel::warning, c.warning));
    EXPECT_TRUE(near(h.world().find("Mover")->position(), kStart));
  }
}

}  // namespace
}  // namespace skylance
