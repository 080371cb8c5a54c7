// The ocean's texture offset follows the physics clock: from launch, not from the ocean's start,
// and still while the time scale is 0.

#include "game/scenery/OceanScroller.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "near.h"

namespace skylance {
namespace {

using scenery_test::near;

struct Ocean {
  explicit Ocean(sky::Harness& h, float offsetSpeed) {
    sky::Object& o = h.create("Ocean");
    renderer = &o.add<sky::Renderer>();
    o.add<OceanScroller>().offsetSpeed = offsetSpeed;
  }
  glm::vec2 offset() const { return renderer->material.main_texture_offset; }
  sky::Renderer* renderer = nullptr;
};

TEST(OceanScroller, OffsetIsSpeedTimesThePhysicsClockSinceLaunch) {
  const struct {
    float offsetSpeed;
    int frames_before;  // the clock runs before the ocean exists
    int frames_after;
  } cases[] = {
      {0.25f, 0, 30},
      {0.25f, 50, 1},  // the offset jumps to the clock's value, it is not summed from 0
      {0.0f, 50, 30},  // a still texture
      {-1.5f, 10, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "offsetSpeed " << c.offsetSpeed << ", after " << c.frames_before << " frames");
    sky::Harness h;
    h.frames(c.frames_before);
    Ocean ocean(h, c.offsetSpeed);
    h.frames(c.frames_after);
    const double clock = h.world().time().physics_clock;
    ASSERT_GT(clock, 0.0);
    EXPECT_TRUE(near(ocean.offset(), {0.0f, static_cast<float>(c.offsetSpeed * clock)}));
  }
}

TEST(OceanScroller, StandsStillAtTimeScaleZero) {
  sky::Harness h;
  Ocean ocean(h, 0.5f);
  h.frames(30);
  const glm::vec2 before = ocean.offset();
  ASSERT_GT(before.y, 0.0f);

  h.world().time().time_scale = 0.0f;
  h.frames(120);
  EXPECT_EQ(ocean.offset(), before);

  h.world().time().time_scale = 1.0f;
  h.frames(6);
  EXPECT_GT(ocean.offset().y, before.y);
}

TEST(OceanScroller, WithoutARendererWarnsAndLeavesTheSceneRunning) {
  sky::Harness h;
  h.create("Ocean").add<OceanScroller>().offsetSpeed = 1.0f;
  h.frames(10);
  EXPECT_TRUE(
      h.log().contains(sky::LogLevel::warning, "OceanScroller on 'Ocean': no Renderer to scroll"));
}

}  // namespace
}  // namespace skylance
