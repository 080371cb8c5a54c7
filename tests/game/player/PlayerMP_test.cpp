// The power bar: full at start, drain ticks every 60 physics steps while a boost runs, the bar's
// easing, the boost buttons, pickups, and an ability duration of 0.

#include "game/player/PlayerMP.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ship_scene.h"

namespace skylance {
namespace {

using ship_test::ShipScene;

class PlayerMPTest : public ::testing::Test {
 protected:
  ~PlayerMPTest() override { ship_test::clear_ship_flags(); }
};

TEST_F(PlayerMPTest, StartsFullWithTheBoostButtonsShown) {
  ShipScene s;
  s.speed_button->set_active(false);
  s.power->currentpower = 3.0f;
  s.h.frames(1);
  EXPECT_EQ(s.power->currentpower, 100.0f);
  EXPECT_TRUE(s.speed_button->active());
  EXPECT_TRUE(s.double_fire_button->active());
}

// Frames of 0.02 s: one physics step each. A speed boost of 5 s (250 steps, ratio 100 / 5 = 20)
// starts after `idle` steps; ticks come whenever 60 steps have passed since the last one, counted
// from the start of the mission whether or not power was used.
TEST_F(PlayerMPTest, DrainsOneRatioPerSixtyStepsWhileABoostRuns) {
  const struct {
    int idle;
    float after_first_step;  // power after the boost's first step
    float at_end;            // power once the boost has ended
  } cases[] = {
      {30, 100.0f, 20.0f},  // ticks at steps 60, 120, 180, 240
      {58, 100.0f, 0.0f},   // ticks at steps 60, 120, 180, 240, 300
      {59, 80.0f, 0.0f},    // the 60th step is the boost's first
      {100, 80.0f, 0.0f},   // the first step ticks at once; then 161, 221, 281, 341
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idle);
    ShipScene s;
    s.h.frames(c.idle);
    ASSERT_EQ(s.power->currentpower, 100.0f);  // no drain without a boost
    s.ship->SpeedBoost();
    ASSERT_TRUE(s.power->isUsingPower);
    s.h.frames(1);
    EXPECT_EQ(s.power->currentpower, c.after_first_step);
    s.h.frames(260);
    ASSERT_FALSE(s.power->isUsingPower);
    EXPECT_NEAR(s.power->currentpower, c.at_end, 1e-4f);
    s.h.frames(300);  // nothing refills the bar on its own, nothing drains it any more
    EXPECT_NEAR(s.power->currentpower, c.at_end, 1e-4f);
    EXPECT_FALSE(s.speed_button->active());
    EXPECT_FALSE(s.double_fire_button->active());
  }
}

// The drain counts physics steps, whatever the frame length. A boost started after 60 or more
// steps ticks at its first step, then once per 60 steps: 100 - 20 * (1 + (k - 1) / 60) after
// its k-th step.
TEST_F(PlayerMPTest, DrainTicksCountPhysicsStepsNotFrames) {
  for (float frame : {1.0f / 60.0f, 0.01f, 0.04f}) {
    SCOPED_TRACE(frame);
    ShipScene s({.frame = frame});
    const sky::Time& t = s.h.world().time();
    auto steps = [&] { return std::lround(t.physics_clock / t.physics_step); };
    while (steps() < 70) s.h.frames(1);
    s.ship->SpeedBoost();
    const long from = steps();
    while (steps() - from < 150) {  // 3 s of a 5 s boost
      s.h.frames(1);
      const long k = steps() - from;
      const long ticks = k == 0 ? 0 : 1 + (k - 1) / 60;
      ASSERT_EQ(s.power->currentpower, 100.0f - 20.0f * static_cast<float>(ticks)) << k;
    }
  }
}

TEST_F(PlayerMPTest, TheBarEasesTowardsThePowerWhileDraining) {
  ShipScene s;
  s.h.frames(100);
  s.ship->FireRateBoost();
  s.h.frames(1);  // the first tick: 80 of 100
  // Eased by the step length times 2: 1 + (0.8 - 1) * 0.04.
  EXPECT_NEAR(s.power_bar->fill_amount, 0.992f, 1e-5f);
  s.h.frames(1);
  EXPECT_NEAR(s.power_bar->fill_amount, 0.992f + (0.8f - 0.992f) * 0.04f, 1e-5f);
  // The buttons are checked before the drain: they go at the step after the tick.
  EXPECT_FALSE(s.speed_button->active());
}

TEST_F(PlayerMPTest, PickupsAddOnlyBelowFullAndNeverDuringABoost) {
  const struct {
    float power;
    bool draining;
    float pickup;
    float expected;
    float fill;  // the bar after the pickup, or < 0 when untouched
  } cases[] = {
      {90.0f, false, 20.0f, 110.0f, 1.0f},  // not capped; the bar shows full
      {40.0f, false, 20.0f, 60.0f, 0.6f},
      {100.0f, false, 20.0f, 100.0f, -1.0f},  // already full
      {120.0f, false, 20.0f, 120.0f, -1.0f},
      {50.0f, true, 20.0f, 50.0f, -1.0f},  // a boost is draining
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    SCOPED_TRACE(c.draining);
    ShipScene s;
    s.h.frames(1);
    s.power->currentpower = c.power;
    s.power->isUsingPower = c.draining;
    s.power_bar->fill_amount = 0.25f;
    s.power->AddMP(c.pickup);
    EXPECT_EQ(s.power->currentpower, c.expected);
    EXPECT_FLOAT_EQ(s.power_bar->fill_amount, c.fill < 0.0f ? 0.25f : c.fill);
    s.power->isUsingPower = false;
    s.h.frames(1);
    EXPECT_EQ(s.speed_button->active(), c.expected >= 100.0f);
  }
}

// With no "PlayerAbility" key the ratio is unbounded: the first tick empties the bar to 0, a value
// a pickup can raise again.
TEST_F(PlayerMPTest, AnAbilityDurationOfZeroEmptiesTheBarAtTheFirstTick) {
  ShipScene s({.ability = -1.0f});
  s.h.frames(100);
  s.ship->SpeedBoost();  // ends at the next frame, after this step's tick
  s.h.frames(1);
  EXPECT_FALSE(s.power->isUsingPower);
  EXPECT_EQ(s.power->currentpower, 0.0f);
  s.power->AddMP(30.0f);
  EXPECT_EQ(s.power->currentpower, 30.0f);
  EXPECT_FLOAT_EQ(s.power_bar->fill_amount, 0.3f);
}

}  // namespace
}  // namespace skylance
