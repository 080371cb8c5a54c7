// Camera shake: the envelope over fade-in and fade-out, the exact return to rest, time scale 0,
// several shakes adding up, rigs that move the camera meanwhile, and the shared instance.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fx/camera_shaker.h"
#include "engine/math/math.h"
#include "engine/testing/harness.h"

namespace sky {
namespace {

constexpr float kFrame = 0.02f;

// Largest |offset| a shake of magnitude m can reach at amplitude a, per axis.
float bound(const CameraShaker& s, float m, float a) {
  const glm::vec3 p = s.position_influence;
  return m * a * std::max({p.x, p.y, p.z}) + 1e-5f;
}

struct ShakeFixture : ::testing::Test {
  Harness h{{}, kFrame};
  Object& camera = h.create("Camera");
  CameraShaker& shaker = camera.add<CameraShaker>();
  const glm::vec3 rest{1.0f, 2.0f, -10.0f};
  const glm::quat rest_turn = euler_degrees({10.0f, 0.0f, 0.0f});

  ShakeFixture() {
    camera.set_local_position(rest);
    camera.set_local_rotation(rest_turn);
    h.frames(1);
  }
  float offset() const { return glm::length(camera.local_position() - rest); }
};

TEST_F(ShakeFixture, RisesOverFadeInFadesOverFadeOutAndEndsExactlyAtRest) {
  shaker.shake_once(3.0f, 4.0f, 0.3f, 1.0f);
  float peak_in_first_tenth = 0.0f, peak_overall = 0.0f;
  int frames_shaking = 0;
  for (int i = 1; i <= 65; ++i) {  // 1.3 s
    h.frames(1);
    const float t = i * kFrame;
    const float a = t < 0.3f ? t / 0.3f : std::max(0.0f, 1.0f - (t - 0.3f) / 1.0f);
    const glm::vec3 d = camera.local_position() - rest;
    for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(d[k]), bound(shaker, 3.0f, a)) << "t=" << t;
    if (t <= 0.13f) peak_in_first_tenth = std::max(peak_in_first_tenth, offset());
    peak_overall = std::max(peak_overall, offset());
    frames_shaking += shaker.active_shakes() > 0;
  }
  EXPECT_GT(peak_overall, 0.2f);  // a real shake at full amplitude, not a flicker
  EXPECT_LT(peak_in_first_tenth, 0.5f * peak_overall);
  EXPECT_GE(frames_shaking, 64);
  EXPECT_LE(frames_shaking, 65);
  EXPECT_EQ(shaker.active_shakes(), 0u);
  EXPECT_EQ(camera.local_position(), rest);  // exactly, not nearly
  EXPECT_EQ(camera.local_rotation(), rest_turn);
}

TEST_F(ShakeFixture, HoldsItsOffsetAtTimeScaleZeroAndResumesAfter) {
  shaker.shake_once(3.0f, 4.0f, 0.3f, 1.0f);
  h.frames(20);
  const glm::vec3 held = camera.local_position();
  const glm::quat held_turn = camera.local_rotation();
  ASSERT_NE(held, rest);
  h.world().time().time_scale = 0.0f;
  for (int i = 0; i < 30; ++i) {
    h.frames(1);
    ASSERT_EQ(camera.local_position(), held);
    ASSERT_EQ(camera.local_rotation(), held_turn);
  }
  h.world().time().time_scale = 1.0f;
  h.frames(1);
  EXPECT_NE(camera.local_position(), held);
  h.frames(60);
  EXPECT_EQ(camera.local_position(), rest);
}

TEST(CameraShaker, SeveralShakesAddUp) {
  // Three cameras: one shake A; shakes A then B; a silent shake then B. The noise of a shake
  // depends on its place in the shaker's order, so the third camera's B matches the second's.
  Harness h{{}, kFrame};
  auto& one = h.create("One").add<CameraShaker>();
  auto& both = h.create("Both").add<CameraShaker>();
  auto& other = h.create("Other").add<CameraShaker>();
  h.frames(1);
  one.shake_once(2.0f, 3.0f, 0.2f, 0.5f);
  both.shake_once(2.0f, 3.0f, 0.2f, 0.5f);
  both.shake_once(1.0f, 7.0f, 0.1f, 1.0f);
  other.shake_once(0.0f, 3.0f, 0.2f, 0.5f);
  other.shake_once(1.0f, 7.0f, 0.1f, 1.0f);
  bool moved = false;
  for (int i = 0; i < 40; ++i) {
    h.frames(1);
    const glm::vec3 sum = one.object().local_position() + other.object().local_position();
    const glm::vec3 got = both.object().local_position();
    for (int k = 0; k < 3; ++k) ASSERT_NEAR(got[k], sum[k], 1e-5f) << "frame " << i;
    moved = moved || glm::length(got) > 0.05f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(both.active_shakes(), 1u);  // A is over after 0.7 s, B goes on to 1.1 s
}

// A rig that places the camera itself every frame, and one that moves it by steps.
class Placer : public Component {
  SKY_COMPONENT(Placer)
 public:
  glm::vec3 at{0.0f, 5.0f, 0.0f};
  void on_frame() override { object().set_local_position(at); }
};
class Stepper : public Component {
  SKY_COMPONENT(Stepper)
 public:
  void on_frame() override {
    object().set_local_position(object().local_position() + glm::vec3(0, 0, 0.5f));
  }
};

TEST(CameraShaker, RidesOnTopOfRigsThatMoveTheCamera) {
  Harness h{{}, kFrame};
  Object& placed = h.create("Placed");
  placed.add<Placer>();
  auto& s1 = placed.add<CameraShaker>();
  Object& stepped = h.create("Stepped");
  stepped.add<Stepper>();
  auto& s2 = stepped.add<CameraShaker>();
  h.frames(1);
  const float start_z = stepped.local_position().z;
  s1.shake_once(3.0f, 4.0f, 0.1f, 0.3f);
  s2.shake_once(3.0f, 4.0f, 0.1f, 0.3f);
  float seen = 0.0f;
  for (int i = 1; i <= 25; ++i) {
    h.frames(1);
    seen = std::max(seen, glm::length(placed.local_position() - glm::vec3(0, 5, 0)));
    // The stepper moved from the rest each frame: its own path never carries the offset along.
    EXPECT_NEAR(stepped.local_position().z - s2.position_offset().z, start_z + 0.5f * i, 1e-4f);
  }
  EXPECT_GT(seen, 0.1f);  // the shake shows although the rig sets the position every frame
  EXPECT_EQ(placed.local_position(), glm::vec3(0, 5, 0));
  EXPECT_NEAR(stepped.local_position().z, start_z + 0.5f * 25, 1e-4f);
  EXPECT_NEAR(stepped.local_position().x, 0.0f, 1e-6f);
}

TEST(CameraShaker, InstanceIsTheFirstEnabledShakerOnAnActiveObjectAndHidingPutsItBack) {
  Harness h{{}, kFrame};
  EXPECT_EQ(CameraShaker::instance(h.world()), nullptr);
  Object& hidden = h.create("Hidden");
  hidden.add<CameraShaker>();
  hidden.set_active(false);
  auto& off = h.create("Off").add<CameraShaker>();
  off.enabled = false;
  auto& main = h.create("Main").add<CameraShaker>();
  h.frames(1);
  EXPECT_EQ(CameraShaker::instance(h.world()), &main);

  main.shake_once(3.0f, 4.0f, 0.3f, 1.0f);
  h.frames(20);
  ASSERT_NE(main.object().local_position(), glm::vec3(0.0f));
  main.object().set_active(false);
  EXPECT_EQ(main.object().local_position(), glm::vec3(0.0f));
  EXPECT_EQ(main.active_shakes(), 0u);
  EXPECT_EQ(CameraShaker::instance(h.world()), nullptr);
}

}  // namespace
}  // namespace sky
