// The fire area: held by one finger; a second finger neither fires nor stops the fire.

#include "game/player/TouchAreaButton.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"

namespace skylance {
namespace {

TEST(TouchAreaButton, FiresWhileItsOwningFingerHoldsIt) {
  sky::Harness h;
  sky::Object& o = h.create("FireArea");
  auto& rect = o.add<sky::RectTransform>();
  rect.anchor_min = {0.5f, 0.0f};
  rect.anchor_max = {1.0f, 1.0f};
  rect.size = {0.0f, 0.0f};
  auto& area = o.add<TouchAreaButton>();
  h.frames(1);
  EXPECT_FALSE(area.CanFire());

  h.press(7, {300, 300});  // outside the area
  EXPECT_FALSE(area.CanFire());
  h.release(7, {300, 300});

  h.press(1, {1500, 500});
  EXPECT_TRUE(area.CanFire());
  h.press(2, {1600, 500});
  h.release(2, {1600, 500});
  EXPECT_TRUE(area.CanFire());  // the second finger's release is not the owner's
  h.drag(1, {100, 100});        // sliding off the area keeps the fire on
  EXPECT_TRUE(area.CanFire());
  h.release(1, {100, 100});
  EXPECT_FALSE(area.CanFire());

  h.press(2, {1600, 500});
  EXPECT_TRUE(area.CanFire());

  // Hidden while held, the area never hears the finger lift: it stops firing and is free again.
  o.set_active(false);
  h.release(2, {1600, 500});
  o.set_active(true);
  h.frames(1);
  EXPECT_FALSE(area.CanFire());
  h.press(3, {1600, 500});
  EXPECT_TRUE(area.CanFire());
}

}  // namespace
}  // namespace skylance
