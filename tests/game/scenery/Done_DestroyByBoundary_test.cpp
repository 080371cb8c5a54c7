// The play-area boundary destroys whatever leaves its trigger volume, unless it is tagged
// "Hierarchy"; what stays inside, or enters, is left alone.

#include "game/scenery/Done_DestroyByBoundary.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/harness.h"

namespace skylance {
namespace {

struct PlayArea {
  sky::Harness h;
  sky::Ref<sky::Object> boundary;

  PlayArea() {
    sky::Object& b = h.create("Boundary");
    b.set_tag("Boundary");
    auto& box = b.add<sky::BoxCollider>();
    box.size = {20, 20, 20};
    box.is_trigger = true;
    b.add<Done_DestroyByBoundary>();
    boundary = b.ref();
  }

  sky::Object& body(const char* tag, glm::vec3 at) {
    sky::Object& o = h.create("Body");
    o.set_tag(tag);
    o.set_position(at);
    o.add<sky::SphereCollider>().is_trigger = false;
    return o;
  }
};

TEST(Done_DestroyByBoundary, DestroysWhatLeavesUnlessTaggedHierarchy) {
  const struct {
    const char* tag;
    glm::vec3 to;
    bool survives;
  } cases[] = {
      {"Untagged", {15, 0, 0}, false},   {"Enemy", {0, 0, -40}, false},
      {"PlayerShot", {0, 12, 0}, false}, {"Hierarchy", {15, 0, 0}, true},
      {"Untagged", {8, -8, 8}, true},  // moved, but still inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.tag << " to (" << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
    PlayArea area;
    sky::Object& o = area.body(c.tag, {0, 0, 0});
    const sky::Ref<sky::Object> ref = o.ref();
    area.h.frames(3);  // inside: entered, not touched
    ASSERT_TRUE(ref);

    o.set_position(c.to);
    area.h.frames(2);  // at least one physics step sees it out
    EXPECT_EQ(static_cast<bool>(ref), c.survives);
    EXPECT_TRUE(area.boundary);
  }
}

TEST(Done_DestroyByBoundary, AShotFlyingOutGoesInTheFrameItLeaves) {
  PlayArea area;
  // Radius 0.5 against the box face at z = 10: out once its centre passes z = 10.5, which at
  // 0.2 units per physics step is the 8th step, taken in the 10th frame.
  sky::Object& shot = area.body("PlayerShot", {0, 0, 9.05f});
  shot.add<sky::Rigidbody>().velocity = {0, 0, 10};
  const sky::Ref<sky::Object> ref = shot.ref();
  area.h.frames(9);  // 7 steps: centre at z = 10.45
  ASSERT_TRUE(ref);
  area.h.frames(1);
  EXPECT_FALSE(ref);
}

TEST(Done_DestroyByBoundary, AnObjectEnteringFromOutsideIsKept) {
  PlayArea area;
  sky::Object& o = area.body("Enemy", {0, 0, 40});
  const sky::Ref<sky::Object> ref = o.ref();
  area.h.frames(3);
  o.set_position({0, 0, 5});
  area.h.frames(3);
  EXPECT_TRUE(ref);
}

}  // namespace
}  // namespace skylance
