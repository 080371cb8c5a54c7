// The flight band's edge markers: they advance along their own axes and publish their world z.

#include "game/player/BandMarker.h"

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/testing/harness.h"
#include "game/player/zmax.h"
#include "game/player/zmin.h"

namespace skylance {
namespace {

TEST(BandMarker, AdvancesAtItsSpeedAndPublishesItsWorldZ) {
  const struct {
    const char* name;
    glm::vec3 parent_at;
    float yaw;  // degrees, of the marker
    float speed;
    float z_after_one_second;
  } cases[] = {
      {"default speed", {0, 0, 0}, 0.0f, 5.0f, 15.0f},
      {"under a parent", {0, 0, 100}, 0.0f, 2.0f, 112.0f},
      {"turned sideways", {0, 0, 0}, 90.0f, 5.0f, 10.0f},  // moves along world x
      {"stopped", {0, 0, 0}, 0.0f, 0.0f, 10.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sky::Harness h;
    sky::Object& parent = h.create("Band");
    parent.set_position(c.parent_at);
    sky::Object& o = h.create("Front", parent.ref());
    o.set_local_position({0, 0, 10});
    o.set_local_rotation(sky::euler_degrees({0, c.yaw, 0}));
    auto& marker = o.add<zmax>();
    EXPECT_EQ(marker.speed, 5.0f);
    marker.speed = c.speed;
    h.world().flush_created();
    // Published before any frame, so the ship's first physics step sees the band as placed.
    EXPECT_EQ(marker.currentposition, c.parent_at.z + 10.0f);
    h.seconds(1.0f);
    EXPECT_NEAR(o.position().z, c.z_after_one_second, 1e-3f);
    EXPECT_EQ(marker.currentposition, o.position().z);
  }
}

TEST(BandMarker, BothEdgesAreTheSameBehaviourUnderTheirOwnNames) {
  sky::Harness h;
  auto& rear = h.create("Rear").add<zmin>();
  auto& front = h.create("Front").add<zmax>();
  EXPECT_EQ(rear.type_name(), "zmin");
  EXPECT_EQ(front.type_name(), "zmax");
  h.seconds(2.0f);
  EXPECT_NEAR(rear.currentposition, 10.0f, 1e-3f);
  EXPECT_EQ(rear.currentposition, front.currentposition);
}

}  // namespace
}  // namespace skylance
