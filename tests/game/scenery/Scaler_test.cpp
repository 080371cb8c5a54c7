// Scaler grows (or shrinks) the local x and z scale by Multiplier per second; y is left alone and
// nothing stops a shrinking scale at zero.

#include "game/scenery/Scaler.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "near.h"

namespace skylance {
namespace {

using scenery_test::near;

TEST(Scaler, AddsMultiplierTimesFrameTimeToLocalXAndZ) {
  const struct {
    const char* name;
    glm::vec3 start;
    float Multiplier;
    int frames;
    glm::vec3 expected;
  } cases[] = {
      {"grows", {1, 1, 1}, 2.0f, 30, {2, 1, 2}},
      {"y untouched", {0.5f, 3, 0.25f}, 1.0f, 60, {1.5f, 3, 1.25f}},
      {"shrinks through zero into a mirrored scale", {1, 1, 1}, -1.0f, 120, {-1, 1, -1}},
      {"still", {2, 2, 2}, 0.0f, 60, {2, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sky::Harness h;
    sky::Object& o = h.create("Scaled");
    o.set_local_scale(c.start);
    o.add<Scaler>().Multiplier = c.Multiplier;
    h.frames(c.frames);
    EXPECT_TRUE(near(o.local_scale(), c.expected, 1e-4f));
  }
}

TEST(Scaler, BuildsOnAScaleChangedByOthers) {
  sky::Harness h;
  sky::Object& o = h.create("Scaled");
  o.add<Scaler>().Multiplier = 6.0f;
  h.frames(10);  // 1 + 1
  o.set_local_scale({10, 10, 10});
  h.frames(10);
  EXPECT_TRUE(near(o.local_scale(), {11, 10, 11}, 1e-4f));
}

}  // namespace
}  // namespace skylance
