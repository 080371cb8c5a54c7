// The play-area boundary destroys whatever leaves its trigger volume, unless it is tagged
// "Hierarchy"; what stays inside, or enters, is left alone. What comes into play outside it is
// destroyed once it moves away, and kept while it waits or comes closer.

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
  sky::Object& mover(const char* tag, glm::vec3 at, glm::vec3 velocity) {
    sky::Object& o = body(tag, at);
    o.add<sky::Rigidbody>().velocity = velocity;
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

// The box spans -10..10 on each axis; a body's radius is 0.5. Ticks of 1/60 s, physics steps of
// 0.02 s.
TEST(Done_DestroyByBoundary, WhatComesIntoPlayOutsideGoesOnceItMovesAway) {
  enum Start { made, shown };        // made out there; or hidden inside, moved out, shown again
  enum Fate { gone, kept, leaves };  // leaves: there after 0.5 s, gone once it crossed the box
  const struct {
    const char* name;
    const char* tag;
    Start start;
    glm::vec3 at, velocity;
    Fate fate;
  } cases[] = {
      // An enemy past the rear edge fires: the shot never crosses the box, so it never leaves it.
      {"shot fired outside, flying away", "EnemyShot", made, {0, 0, -11}, {0, 0, -16}, gone},
      {"shot fired outside, away sideways", "EnemyShot", made, {0, 12, 0}, {5, 5, 0}, gone},
      {"pickup dropped outside, drifting off", "Pickup", made, {0, 0, -12}, {0, 0, -5}, gone},
      {"Hierarchy, flying away", "Hierarchy", made, {0, 0, -11}, {0, 0, -16}, kept},
      {"a wave flying in from ahead", "Enemy", made, {0, 0, 20}, {0, 0, -10}, leaves},
      {"waiting outside", "Enemy", made, {0, 0, 40}, {0, 0, 0}, kept},
      // No contact saw it go while it was hidden.
      {"shown again outside, moving away", "Enemy", shown, {0, 0, 15}, {0, 0, 6}, gone},
      {"shown again outside, waiting", "Enemy", shown, {0, 0, 15}, {0, 0, 0}, kept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayArea area;
    sky::Object* o = nullptr;
    if (c.start == made) {
      o = &area.mover(c.tag, c.at, c.velocity);
    } else {
      o = &area.mover(c.tag, {0, 0, 0}, {0, 0, 0});
      area.h.frames(3);
      o->set_active(false);
      area.h.frames(3);
      o->set_position(c.at);
      o->get<sky::Rigidbody>()->velocity = c.velocity;
      o->set_active(true);
    }
    const sky::Ref<sky::Object> ref = o->ref();
    area.h.seconds(0.5f);
    EXPECT_EQ(static_cast<bool>(ref), c.fate != gone);
    area.h.seconds(3.5f);
    EXPECT_EQ(static_cast<bool>(ref), c.fate == kept);
    EXPECT_TRUE(area.boundary);
  }
}

// A play area that advances with the level reaches the scenery placed ahead of it, which must
// not be taken for something moving away; the boundary passes it, and it goes as it leaves.
TEST(Done_DestroyByBoundary, SceneryAheadOfAnAdvancingAreaIsKeptUntilTheAreaPassesIt) {
  PlayArea area;
  area.boundary->add<sky::Rigidbody>().velocity = {0, 0, 10};
  const sky::Ref<sky::Object> gate = area.body("Untagged", {0, 0, 30}).ref();
  const sky::Ref<sky::Object> behind = area.body("Untagged", {0, 0, -30}).ref();
  area.h.seconds(1.0f);
  EXPECT_TRUE(gate) << "the area came 10 units closer";
  EXPECT_FALSE(behind) << "the area moves away from it: it will never be in play";
  area.h.seconds(2.5f);  // the box spans 25..45: the gate is inside
  EXPECT_TRUE(gate);
  area.h.seconds(2.0f);  // the box has passed it
  EXPECT_FALSE(gate);
}

}  // namespace
}  // namespace skylance
