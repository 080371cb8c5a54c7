// A floating canvas faces the way the main camera faces, with the camera's up as its up.

#include "game/scenery/CanvasLookAt.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "near.h"

namespace skylance {
namespace {

using scenery_test::near;

TEST(CanvasLookAt, TurnsParallelToTheMainCameraEveryFrame) {
  sky::Harness h;
  sky::Object& camera = h.create("Camera");
  camera.set_tag("MainCamera");
  camera.set_position({0, 20, -30});
  camera.set_euler_angles({30, 10, 5});
  sky::Object& canvas = h.create("Canvas");
  canvas.set_position({7, 1, 4});  // its place does not matter, only the camera's facing
  canvas.add<CanvasLookAt>();

  h.frames(1);
  EXPECT_TRUE(near(canvas.forward(), camera.forward()));
  EXPECT_TRUE(near(canvas.up(), camera.up()));
  EXPECT_TRUE(near(canvas.position(), {7, 1, 4}));

  camera.set_euler_angles({-20, 170, -15});
  h.frames(1);
  EXPECT_TRUE(near(canvas.forward(), camera.forward()));
  EXPECT_TRUE(near(canvas.up(), camera.up()));
}

TEST(CanvasLookAt, WithoutAMainCameraKeepsItsTurn) {
  sky::Harness h;
  h.create("Camera").set_euler_angles({30, 10, 5});  // not tagged "MainCamera"
  sky::Object& canvas = h.create("Canvas");
  canvas.set_euler_angles({0, 45, 0});
  const glm::quat before = canvas.rotation();
  canvas.add<CanvasLookAt>();
  h.frames(3);
  EXPECT_EQ(canvas.rotation(), before);
}

}  // namespace
}  // namespace skylance
