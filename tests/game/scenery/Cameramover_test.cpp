// The menu camera rig: from the frame after its first, every frame, it is held at (0, speed, 0)
// and spins about the vertical axis at speed radians per second, all from one routine.

#include "game/scenery/Cameramover.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "engine/testing/harness.h"
#include "near.h"

namespace skylance {
namespace {

using scenery_test::near;

struct Rig {
  sky::Harness h;
  sky::Object* o = nullptr;
  sky::Rigidbody* body = nullptr;
  Cameramover* rig = nullptr;

  explicit Rig(bool with_body = true) {
    o = &h.create("CameraRig");
    o->set_position({5, 5, 5});
    if (with_body) body = &o->add<sky::Rigidbody>();
    rig = &o->add<Cameramover>();
    rig->speed = 3.0f;
  }
};

TEST(Cameramover, AppliesHeightAndSpinEveryFrameFromTheSecond) {
  Rig r;
  r.h.frames(1);
  EXPECT_TRUE(near(r.o->position(), {5, 5, 5}));
  EXPECT_EQ(r.body->angular_velocity, glm::vec3(0.0f));

  r.h.frames(1);
  EXPECT_TRUE(near(r.o->position(), {0, 3, 0}));
  EXPECT_EQ(r.body->angular_velocity, glm::vec3(0, 3, 0));

  // Both values are applied again in the very next frame, with the speed of that frame.
  r.o->set_position({9, 9, 9});
  r.body->angular_velocity = {1, 0, 0};
  r.rig->speed = 4.0f;
  r.h.frames(1);
  EXPECT_TRUE(near(r.o->position(), {0, 4, 0}));
  EXPECT_EQ(r.body->angular_velocity, glm::vec3(0, 4, 0));
}

TEST(Cameramover, HoldsTheWorldHeightUnderAMovedParent) {
  sky::Harness h;
  sky::Object& stand = h.create("Stand");
  stand.set_position({10, -4, 2});
  stand.set_euler_angles({0, 90, 20});
  stand.set_local_scale(glm::vec3(2.0f));
  sky::Object& o = h.create("CameraRig", stand.ref());
  o.add<sky::Rigidbody>();
  o.add<Cameramover>().speed = 3.0f;
  h.frames(2);
  EXPECT_TRUE(near(o.position(), {0, 3, 0}));
}

TEST(Cameramover, SpinsAboutTheVerticalAxis) {
  Rig r;
  r.h.frames(60);
  const glm::vec3 f = r.o->forward();
  EXPECT_NEAR(f.y, 0.0f, 1e-4f);
  EXPECT_LT(f.z, 0.99f);  // turned away from +z
  EXPECT_TRUE(near(r.o->position(), {0, 3, 0}));
}

TEST(Cameramover, RunsOneRoutinePerActivation) {
  Rig r;
  r.h.frames(300);
  EXPECT_EQ(r.rig->switchers_started(), 1);

  r.o->set_active(false);
  r.h.frames(5);
  r.o->set_position({7, 7, 7});
  r.o->set_active(true);
  r.h.frames(1);  // starts a fresh routine, applied from the next frame
  EXPECT_TRUE(near(r.o->position(), {7, 7, 7}));
  r.h.frames(1);
  EXPECT_TRUE(near(r.o->position(), {0, 3, 0}));
  r.h.frames(100);
  EXPECT_EQ(r.rig->switchers_started(), 2);
}

TEST(Cameramover, ACopyOfARunningRigStartsItsOwnRoutine) {
  Rig r;
  r.h.frames(3);
  sky::Object& copy = r.h.world().instantiate(*r.o, {1, 1, 1}, glm::quat(1, 0, 0, 0));
  copy.get<Cameramover>()->speed = 6.0f;
  r.h.frames(3);
  EXPECT_TRUE(near(copy.position(), {0, 6, 0}));
  EXPECT_EQ(copy.get<sky::Rigidbody>()->angular_velocity, glm::vec3(0, 6, 0));
}

TEST(Cameramover, WithoutARigidBodyStillHoldsItsPlaceAndWarnsOnce) {
  Rig r(false);
  r.h.frames(10);
  EXPECT_TRUE(near(r.o->position(), {0, 3, 0}));
  const auto& lines = r.h.log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const sky::LogLine& l) {
                            return l.text == "Cameramover on 'CameraRig': no Rigidbody to spin";
                          }),
            1);
}

}  // namespace
}  // namespace skylance
