// Done_RandomRotator spins its body at a random point of the unit ball × tumble, drawn from the
// world's seeded generator: the same seed gives the same tumble.

#include "game/scenery/Done_RandomRotator.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/harness.h"

namespace skylance {
namespace {

sky::Rigidbody& asteroid(sky::Harness& h, float tumble) {
  sky::Object& o = h.create("Asteroid");
  auto& body = o.add<sky::Rigidbody>();
  o.add<Done_RandomRotator>().tumble = tumble;
  return body;
}

TEST(Done_RandomRotator, DrawsItsSpinFromTheWorldsSeededGenerator) {
  for (uint64_t seed : {1u, 42u, 90210u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    sky::Harness h(sky::WorldOptions{.seed = seed});
    sky::Rigidbody& first = asteroid(h, 3.0f);
    sky::Rigidbody& second = asteroid(h, 0.5f);
    h.frames(1);

    // The rotators start in creation order, each taking the next point of the stream.
    sky::Random same(seed);
    const glm::vec3 a = same.inside_unit_sphere(), b = same.inside_unit_sphere();
    EXPECT_EQ(first.angular_velocity, a * 3.0f);
    EXPECT_EQ(second.angular_velocity, b * 0.5f);
    EXPECT_NE(first.angular_velocity, glm::vec3(0.0f));
    EXPECT_LE(glm::length(first.angular_velocity), 3.0f);
  }
}

TEST(Done_RandomRotator, ZeroTumbleLeavesTheBodyStill) {
  sky::Harness h;
  sky::Rigidbody& body = asteroid(h, 0.0f);
  body.angular_velocity = {1, 2, 3};
  h.frames(1);
  EXPECT_EQ(body.angular_velocity, glm::vec3(0.0f));
}

TEST(Done_RandomRotator, WithoutARigidBodyWarns) {
  sky::Harness h;
  h.create("Asteroid").add<Done_RandomRotator>().tumble = 2.0f;
  h.frames(1);
  EXPECT_TRUE(h.log().contains(sky::LogLevel::warning,
                               "Done_RandomRotator on 'Asteroid': no Rigidbody to spin"));
}

}  // namespace
}  // namespace skylance
