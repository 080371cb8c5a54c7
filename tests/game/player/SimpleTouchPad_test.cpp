// The flight pad: one owning finger, its direction from where it went down, the smoothed read.

#include "game/player/SimpleTouchPad.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"

namespace skylance {
namespace {

class SimpleTouchPadTest : public ::testing::Test {
 protected:
  SimpleTouchPadTest() {
    sky::Object& o = h.create("Pad");
    auto& rect = o.add<sky::RectTransform>();
    rect.anchor_min = {0.0f, 0.0f};
    rect.anchor_max = {0.5f, 1.0f};
    rect.size = {0.0f, 0.0f};
    pad = &o.add<SimpleTouchPad>();
    h.frames(1);
  }
  sky::Harness h;
  SimpleTouchPad* pad = nullptr;
};

TEST_F(SimpleTouchPadTest, DirectionPointsFromWhereTheFingerWentDown) {
  EXPECT_FALSE(pad->touched);
  EXPECT_EQ(pad->direction, glm::vec2(0.0f));
  h.press(4, {300, 400});
  EXPECT_TRUE(pad->touched);
  EXPECT_EQ(pad->pointerID, 4);
  EXPECT_EQ(pad->origin, glm::vec2(300, 400));
  EXPECT_EQ(pad->direction, glm::vec2(0.0f));  // a press alone sets no direction

  const struct {
    glm::vec2 at;
    glm::vec2 direction;
  } drags[] = {
      {{330, 440}, {0.6f, 0.8f}},
      {{200, 400}, {-1.0f, 0.0f}},
      {{300, 400}, {0.0f, 0.0f}},  // back on the origin: zero length
      {{900, 400}, {1.0f, 0.0f}},  // beyond the pad's rect: the press still owns it
  };
  for (const auto& d : drags) {
    h.drag(4, d.at);
    EXPECT_NEAR(pad->direction.x, d.direction.x, 1e-6f);
    EXPECT_NEAR(pad->direction.y, d.direction.y, 1e-6f);
  }
  h.release(4, {900, 400});
  EXPECT_FALSE(pad->touched);
  EXPECT_EQ(pad->direction, glm::vec2(1.0f, 0.0f));  // kept: the ship coasts on its last heading
}

TEST_F(SimpleTouchPadTest, ASecondFingerChangesNothing) {
  h.press(1, {300, 400});
  h.drag(1, {300, 500});
  h.press(2, {100, 100});
  h.drag(2, {500, 100});
  EXPECT_EQ(pad->pointerID, 1);
  EXPECT_EQ(pad->origin, glm::vec2(300, 400));
  EXPECT_EQ(pad->direction, glm::vec2(0.0f, 1.0f));
  h.release(2, {500, 100});
  EXPECT_TRUE(pad->touched);  // lifting the second finger does not release the pad
  h.drag(1, {400, 400});
  EXPECT_EQ(pad->direction, glm::vec2(1.0f, 0.0f));
  h.release(1, {400, 400});
  EXPECT_FALSE(pad->touched);

  h.press(2, {200, 200});  // free again: the next finger takes it
  EXPECT_TRUE(pad->touched);
  EXPECT_EQ(pad->pointerID, 2);
  EXPECT_EQ(pad->origin, glm::vec2(200, 200));
}

// Hiding the pad ends the press that held it (its drags and release go nowhere): the pad lets the
// touch go, keeps its heading, and the next finger takes it.
TEST_F(SimpleTouchPadTest, AHiddenPadLetsItsTouchGo) {
  for (bool lifted_while_hidden : {true, false}) {
    SCOPED_TRACE(lifted_while_hidden);
    h.press(1, {300, 400});
    h.drag(1, {300, 500});
    pad->object().set_active(false);
    if (lifted_while_hidden) h.release(1, {300, 500});
    pad->object().set_active(true);
    h.frames(1);
    EXPECT_FALSE(pad->touched);
    EXPECT_EQ(pad->direction, glm::vec2(0.0f, 1.0f));
    if (!lifted_while_hidden) {
      h.drag(1, {400, 400});  // the ended press steers nothing
      EXPECT_EQ(pad->direction, glm::vec2(0.0f, 1.0f));
      h.release(1, {400, 400});
    }
    h.press(2, {100, 100});
    EXPECT_TRUE(pad->touched);
    EXPECT_EQ(pad->pointerID, 2);
    EXPECT_EQ(pad->origin, glm::vec2(100, 100));
    h.release(2, {100, 100});
    EXPECT_FALSE(pad->touched);
  }
}

TEST_F(SimpleTouchPadTest, GetDirectionFollowsAtTheSmoothingRate) {
  pad->smoothing = 0.25f;
  pad->direction = {1.0f, 0.0f};
  std::vector<float> xs;
  for (int i = 0; i < 5; ++i) xs.push_back(pad->GetDirection().x);
  EXPECT_EQ(xs, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
  pad->direction = {0.0f, 1.0f};
  const glm::vec2 d = pad->GetDirection();  // straight towards the new direction
  EXPECT_NEAR(d.x, 1.0f - 0.25f / std::sqrt(2.0f), 1e-6f);
  EXPECT_NEAR(d.y, 0.25f / std::sqrt(2.0f), 1e-6f);
  EXPECT_EQ(pad->smoothDirection, d);
}

// The pad's drawn stick: a ring where the finger went down, a knob under the finger, both shown
// only while a finger holds the pad (a hidden pad hides them too).
TEST_F(SimpleTouchPadTest, TheRingAndKnobShowWhereTheFingerIsWhileItHoldsThePad) {
  auto mark = [&](const char* name, glm::vec2 size) {
    sky::Object& o = h.create(name, pad->object().ref());
    o.add<sky::RectTransform>().size = size;
    o.set_active(false);
    return &o;
  };
  sky::Object* ring = mark("Ring", {260, 260});
  sky::Object* knob = mark("Knob", {110, 110});
  auto centre = [](const sky::Object* o) {
    return o->get<sky::RectTransform>()->screen_rect().centre();
  };
  h.frames(1);
  for (bool hide_pad : {false, true}) {
    SCOPED_TRACE(hide_pad);
    h.press(1, {300, 400});
    ASSERT_TRUE(ring->active() && knob->active());
    EXPECT_EQ(centre(ring), glm::vec2(300, 400));
    EXPECT_EQ(centre(knob), glm::vec2(300, 400));
    h.drag(1, {420, 450});
    EXPECT_EQ(centre(ring), glm::vec2(300, 400));
    EXPECT_EQ(centre(knob), glm::vec2(420, 450));
    h.press(2, {100, 100});  // a second finger moves neither
    h.drag(2, {150, 100});
    EXPECT_EQ(centre(knob), glm::vec2(420, 450));
    h.release(2, {150, 100});
    EXPECT_TRUE(knob->active());
    if (hide_pad) {
      pad->object().set_active(false);
      pad->object().set_active(true);
    }
    h.release(1, {420, 450});
    EXPECT_FALSE(ring->active());
    EXPECT_FALSE(knob->active());
  }
}

}  // namespace
}  // namespace skylance
