// The keyboard and game-pad ship: named axes steer it inside its box, "Fire1" fires its gun point.

#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "engine/math/math.h"
#include "engine/platform/headless_services.h"
#include "engine/testing/harness.h"

namespace skylance {
namespace {

class PlayerControllerTest : public ::testing::Test {
 protected:
  // The default argument keeps the fixture default-constructible, as TEST_F requires, while a
  // derived fixture can pass false to leave the services out.
  explicit PlayerControllerTest(bool with_input = true) {
    if (with_input) services.emplace(sky::provide_headless_services(h.world()));
    shot = h.create_template("Bolt").ref();
    // Copies of the template are counted through this tag. The template itself must stay out of
    // that count, since the test without input expects 0.
    shot->set_tag("PlayerShot");
    sky::Object& o = h.create("Ship");
    body = &o.add<sky::Rigidbody>();
    sound = &o.add<sky::AudioSource>();
    sound->clip = "laser.wav";
    ship = &o.add<PlayerController>();
    ship->speed = 10.0f;
    ship->tilt = 3.0f;
    ship->boundary = {.xMin = -3.0f, .xMax = 3.0f, .zMin = -2.0f, .zMax = 8.0f};
    ship->shot = shot;
    ship->fireRate = 0.25f;
    sky::Object& gun = h.create("Gun", o.ref());
    gun.set_local_position({0, 0, 1});
    ship->shotSpawn = gun.ref();
  }

  // Valid only when the fixture was built with input; otherwise services is empty and must not be
  // dereferenced.
  sky::ScriptedInput& input() { return services->input; }
  size_t shots() { return h.world().find_all_with_tag("PlayerShot").size(); }

  sky::Harness h{sky::WorldOptions{}, 0.02f};  // one physics step per frame
  // Declared after h because it is built from h's world: members are destroyed in reverse order,
  // so the services go first.
  std::optional<sky::HeadlessServices> services;
  sky::Ref<sky::Object> shot;
  sky::Rigidbody* body = nullptr;
  sky::AudioSource* sound = nullptr;
  PlayerController* ship = nullptr;
};

TEST_F(PlayerControllerTest, AxesSetTheVelocityAndTheShipRollsAgainstIt) {
  const struct {
    float horizontal, vertical;
    glm::vec3 velocity;
  } cases[] = {
      {1.0f, 0.0f, {10, 0, 0}},
      {0.0f, -1.0f, {0, 0, -10}},
      {-0.5f, 0.5f, {-5, 0, 5}},
      {0.0f, 0.0f, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.horizontal);
    SCOPED_TRACE(c.vertical);
    // Axes must be set before the frame whose step reads them. Velocity is axis times speed, so
    // -0.5 gives -5, and a full push right gives a roll of 3 * 10 = 30 degrees against it.
    input().set_axis("Horizontal", c.horizontal);
    input().set_axis("Vertical", c.vertical);
    h.frames(1);
    EXPECT_EQ(body->velocity, c.velocity);
    const glm::quat roll = sky::euler_degrees({0, 0, -3.0f * c.velocity.x});
    // A quaternion and its negation are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(glm::dot(ship->object().rotation(), roll)), 0.99999f);
  }
}

// Each step clamps before the body moves, so the ship stands at most one step past the edge.
TEST_F(PlayerControllerTest, TheBoxHoldsTheShipOnTheGroundPlane) {
  // Starting at height 4 shows that the controller itself brings the ship down to y = 0.
  ship->object().set_position({0, 4, 0});
  const struct {
    float horizontal, vertical;
    glm::vec3 edge;
  } pushes[] = {
      {1.0f, 1.0f, {3.0f, 0.0f, 8.0f}},
      {-1.0f, -1.0f, {-3.0f, 0.0f, -2.0f}},
  };
  for (const auto& p : pushes) {
    input().set_axis("Horizontal", p.horizontal);
    input().set_axis("Vertical", p.vertical);
    // Two seconds at speed 10 cover 20 units, while the box is at most 10 long, so each push
    // reaches its corner even from the opposite one.
    h.seconds(2.0f);
    const glm::vec3 at = ship->object().position();
    // One step is 10 * 0.02 = 0.2 units, so the ship rests at x = 3.2, z = 8.2 and then at x =
    // -3.2, z = -2.2.
    EXPECT_NEAR(at.x, p.edge.x + p.horizontal * 10 * 0.02f, 1e-4f);
    EXPECT_NEAR(at.z, p.edge.z + p.vertical * 10 * 0.02f, 1e-4f);
    EXPECT_EQ(at.y, 0.0f);
  }
}

TEST_F(PlayerControllerTest, Fire1FiresAtTheCadenceAndPlaysTheShipsSound) {
  h.frames(1);
  input().set_button("Fire1", true);
  // The 0.25 s cadence is first exceeded after 13 frames of 0.02 s, hence 0.26 between volleys. A
  // fifth would come at 1.08, after this second ends at 1.02.
  h.seconds(1.0f);  // volleys at 0.04, 0.30, 0.56, 0.82 of game clock
  EXPECT_EQ(shots(), 4u);
  EXPECT_EQ(services->audio.play_count("laser.wav"), 4);
  const sky::Object* first = h.world().find_with_tag("PlayerShot");
  // The bolt has no component to move it and the axes are untouched, so both points are still
  // where they were at the first volley.
  EXPECT_NEAR(glm::distance(first->position(), ship->shotSpawn->position()), 0.0f, 1e-4f);
  input().set_button("Fire1", false);
  h.seconds(1.0f);
  EXPECT_EQ(shots(), 4u);
}

class PlayerControllerWithoutInput : public PlayerControllerTest {
 protected:
  PlayerControllerWithoutInput() : PlayerControllerTest(false) {}
};

TEST_F(PlayerControllerWithoutInput, StandsStillAndSaysSoOnce) {
  ship->object().set_position({1, 0, 1});
  h.seconds(0.5f);
  EXPECT_EQ(ship->object().position(), glm::vec3(1, 0, 1));
  EXPECT_EQ(shots(), 0u);
  int warnings = 0;
  // Matches on a fragment of the message, so rewording that warning breaks this count. Half a
  // second is 25 frames, which would give many lines if it were logged per frame.
  for (const sky::LogLine& line : h.log().lines())
    if (line.level == sky::LogLevel::warning &&
        line.text.find("no input service") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace skylance
