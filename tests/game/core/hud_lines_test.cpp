// The HUD's explaining lines: the goal's count so far, the boss fight's name while it lasts,
// and the low-hull warning.

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/GameController.h"
#include "game/core/GoalProgress.h"
#include "game/player/HullWarning.h"

namespace skylance {
namespace {

// The goal is one more than ObjectiveCount: a count of 14 asks for 15 kills, so 14 would still be
// short and 15 earns the tick. The shown kills stop at the goal, which is why 9 helicopters
// against a count of 5 read 6 / 6.
TEST(GoalProgress, CountsTheKindObjectiveTwoCountsAgainstTheKillsItNeeds) {
  struct Case {
    const char* name;
    bool drones, helicopters, airjets;
    float objective_count, kills;
    const char* shown;
  };
  const Case cases[] = {
      {"none yet", true, false, false, 14, 0, "Mini drones  0 / 15"},
      {"on the way", true, false, false, 14, 7, "Mini drones  7 / 15"},
      {"met: more than the count", true, false, false, 14, 15, "Mini drones  15 / 15  \u2713"},
      {"past it stays at the goal", false, true, false, 5, 9, "Helicopters  6 / 6  \u2713"},
      {"one short", false, false, true, 11, 11, "Airjets  11 / 12"},
      {"no kind counted", false, false, false, 3, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameController gc;
    gc.minidroneObjective = c.drones;
    gc.helicopterObjective = c.helicopters;
    gc.AirjetObjective = c.airjets;
    gc.ObjectiveCount = c.objective_count;
    // Kills go only to the counter whose kind is flagged, so a line built from another kind's
    // counter would read 0. In the last row no counter is filled and the line is empty.
    gc.miniDroneDestroyCount = c.drones ? c.kills : 0.0f;
    gc.HelicopterDestroyCount = c.helicopters ? c.kills : 0.0f;
    gc.AirjetDestroyCount = c.airjets ? c.kills : 0.0f;
    EXPECT_EQ(GoalProgress::line(gc), c.shown);
  }
}

// The line is rewritten each frame from the controller's current state, so the steps below change
// that state and run a frame before they read the label.
TEST(GoalProgress, NamesTheBossFightWhileItLastsAndKeepsTheSceneWordingWithoutAKind) {
  sky::Harness h;
  auto& gc = h.create("GameController").add<GameController>();
  gc.minidroneObjective = true;
  gc.ObjectiveCount = 29;
  h.create("Hull").set_tag("Player");
  sky::Object& goal = h.create("Goal");
  auto& label = goal.add<sky::Label>();
  label.text = "Goal: Destroy 30 mini drones";
  goal.add<GoalProgress>().BossGoal = "Boss: shoot off its parts";
  h.frames(1);
  EXPECT_EQ(label.text, "Mini drones  0 / 30") << "the Label on its own object";
  gc.TotalDroneDestroyed(4.0f);
  h.frames(1);
  EXPECT_EQ(label.text, "Mini drones  4 / 30");
  // This object carries the tag and no component, so the tag alone is enough to switch the line to
  // BossGoal.
  sky::Object& boss = h.create("Boss");
  boss.set_tag("Boss");
  h.frames(1);
  EXPECT_EQ(label.text, "Boss: shoot off its parts");
  h.world().destroy(boss);
  h.frames(2);
  EXPECT_EQ(label.text, "Mini drones  4 / 30") << "the count again once the boss is down";
  label.text = "written by something else";
  h.frames(1);
  EXPECT_EQ(label.text, "Mini drones  4 / 30") << "written again though the count is unchanged";

  // With no kind flagged there is no count to show, and the label must then keep its authored text
  // instead of being blanked.
  gc.minidroneObjective = false;
  label.text = "Goal: Bring down the Gorgon";
  h.frames(1);
  EXPECT_EQ(label.text, "Goal: Bring down the Gorgon");
}

TEST(HullWarning, BlinksWhileTheHullIsLowAndHidesOtherwise) {
  sky::Harness h;
  auto& fill = h.create("Fill").add<sky::Image>();
  sky::Object& sign = h.create("Sign");
  auto& warning = h.create("Warning").add<HullWarning>();
  warning.HullBar = fill.ref_as<sky::Image>();
  warning.Warning = sign.ref();
  h.frames(1);
  EXPECT_FALSE(sign.active_self()) << "a full hull";
  // The limit is inclusive: 0.31 still counts as a sound hull, while exactly 0.3 starts the
  // blinking below.
  fill.set_fill_amount(0.31f);
  h.frames(1);
  EXPECT_FALSE(sign.active_self());
  fill.set_fill_amount(0.3f);
  // Two blinks a second, on for 70% of each: over a second it is shown about 70% of frames,
  // and it is hidden for some.
  int shown = 0;
  constexpr int kFrames = 60;
  for (int k = 0; k < kFrames; ++k) {
    h.frames(1);
    shown += sign.active_self() ? 1 : 0;
  }
  // 70% of 60 frames is 42, so 38 to 46 shown frames pass. The slack absorbs frames that land on
  // the edge of a blink.
  EXPECT_NEAR(shown, kFrames * 0.7, 4);
  fill.set_fill_amount(0.8f);
  h.frames(1);
  EXPECT_FALSE(sign.active_self()) << "repaired";
}

}  // namespace
}  // namespace skylance
