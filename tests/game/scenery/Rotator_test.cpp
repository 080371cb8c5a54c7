// The spinners: Rotator about its own forward axis at its authored rate, OrbRotator about its own
// up axis at a fixed 170 degrees per second.

#include "game/scenery/Rotator.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/math/math.h"
#include "engine/testing/harness.h"
#include "game/scenery/OrbRotator.h"

namespace skylance {
namespace {

TEST(Spinners, TurnAboutTheirOwnAxisByRateTimesFrameTime) {
  const struct {
    const char* name;
    std::function<void(sky::Object&)> add;
    glm::vec3 start_euler;  // the object's rotation before it spins
    glm::vec3 own_axis;     // the own axis it turns about
    float degrees_per_second;
  } cases[] = {
      {"Rotator, unturned",
       [](sky::Object& o) { o.add<Rotator>().RotationSpeed = 90.0f; },
       {0, 0, 0},
       {0, 0, 1},
       90.0f},
      {"Rotator, yawed: about its own forward, not the world's",
       [](sky::Object& o) { o.add<Rotator>().RotationSpeed = -45.0f; },
       {0, 90, 0},
       {0, 0, 1},
       -45.0f},
      {"OrbRotator, unturned",
       [](sky::Object& o) { o.add<OrbRotator>(); },
       {0, 0, 0},
       {0, 1, 0},
       170.0f},
      {"OrbRotator, rolled: about its own up, not the world's",
       [](sky::Object& o) { o.add<OrbRotator>(); },
       {0, 0, 90},
       {0, 1, 0},
       170.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sky::Harness h;
    sky::Object& o = h.create("Spinner");
    o.set_euler_angles(c.start_euler);
    const glm::quat start = o.rotation();
    c.add(o);
    h.frames(45);
    // Turned in every one of the 45 frames, so by the game time that has passed.
    const float seconds = static_cast<float>(h.world().time().game_clock);
    const glm::quat expected =
        start * sky::angle_axis_degrees(c.degrees_per_second * seconds, c.own_axis);
    EXPECT_LT(sky::angle_degrees(o.rotation(), expected), 0.05f);
    EXPECT_GT(sky::angle_degrees(o.rotation(), start), 1.0f);
  }
}

TEST(Spinners, StandStillAtTimeScaleZero) {
  sky::Harness h;
  sky::Object& o = h.create("Spinner");
  o.add<Rotator>().RotationSpeed = 90.0f;
  o.add<OrbRotator>();
  h.frames(3);
  const glm::quat before = o.rotation();
  h.world().time().time_scale = 0.0f;
  h.frames(30);
  EXPECT_EQ(o.rotation(), before);
}

}  // namespace
}  // namespace skylance
