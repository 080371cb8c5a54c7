// The boss parts' health bars: hidden until the boss is out, each over its part where the
// camera sees it, and gone with the part or when the part is behind the camera.

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/BossPartBars.h"

namespace skylance {
namespace {

struct BarsScene {
  sky::Harness h;
  sky::Object& camera = h.create("Camera");
  BossPartBars* bars = nullptr;
  sky::Object* left = nullptr;
  sky::Object* right = nullptr;

  BarsScene() {
    camera.set_tag("MainCamera");  // at the origin, looking along +z
    sky::Object& o = h.create("BossBars");
    bars = &o.add<BossPartBars>();
    left = &bar("Left");
    right = &bar("Right");
    bars->Parts = {"GunLeft", "GunRight"};
    bars->Bars = {left->ref(), right->ref()};
    bars->Offsets = {40.0f};
  }
  sky::Object& bar(const char* name) {
    sky::Object& b = h.create(name);
    auto& r = b.add<sky::RectTransform>();
    r.anchor_min = r.anchor_max = {0.0f, 0.0f};
    r.size = {100.0f, 12.0f};
    return b;
  }
  sky::Object& boss(glm::vec3 at) {
    sky::Object& b = h.create("Boss");
    b.set_tag("Boss");
    b.set_position(at);
    h.create("GunLeft", b.ref()).set_position(at + glm::vec3{-5.0f, 0.0f, 0.0f});
    h.create("GunRight", b.ref()).set_position(at + glm::vec3{5.0f, 0.0f, 0.0f});
    return b;
  }
  glm::vec2 at(const sky::Object& b) const { return b.get<sky::RectTransform>()->position; }
};

TEST(BossPartBars, FollowTheirPartsOnScreenWhileTheBossIsOut) {
  BarsScene s;
  s.h.frames(2);
  EXPECT_FALSE(s.left->active_self()) << "no boss yet";
  EXPECT_FALSE(s.right->active_self());

  sky::Object& boss = s.boss({0.0f, 0.0f, 30.0f});
  s.h.frames(1);
  ASSERT_TRUE(s.left->active_self());
  ASSERT_TRUE(s.right->active_self());
  // The canvas is 1920 × 1080: the boss straight ahead is at its middle.
  EXPECT_LT(s.at(*s.left).x, 960.0f - 50.0f);
  EXPECT_GT(s.at(*s.right).x, 960.0f + 50.0f);
  EXPECT_NEAR(s.at(*s.right).x - 960.0f, 960.0f - s.at(*s.left).x, 0.5f) << "mirror images";
  EXPECT_NEAR(s.at(*s.left).y, 540.0f + 40.0f, 0.5f) << "its offset above the part";
  EXPECT_NEAR(s.at(*s.right).y, 540.0f, 0.5f) << "no offset given: on the part";

  // Nearer, the parts spread further apart on screen.
  const float spread = s.at(*s.right).x - s.at(*s.left).x;
  boss.set_position({0.0f, 0.0f, 15.0f});
  s.h.frames(1);
  EXPECT_GT(s.at(*s.right).x - s.at(*s.left).x, spread * 1.8f);

  s.h.world().destroy(*boss.find_child("GunLeft"));
  s.h.frames(2);
  EXPECT_FALSE(s.left->active_self()) << "the part is gone";
  EXPECT_TRUE(s.right->active_self());

  boss.set_position({0.0f, 0.0f, -20.0f});
  s.h.frames(1);
  EXPECT_FALSE(s.right->active_self()) << "behind the camera";

  s.h.world().destroy(boss);
  s.h.frames(2);
  EXPECT_FALSE(s.right->active_self());
}

}  // namespace
}  // namespace skylance
