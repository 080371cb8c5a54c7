// The menu's energy: refill by real time, the countdown, the advert and the refill for Gems, and
// the second display that mirrors it.

#include "game/economy/EnergyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy_scene.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/PrefKeys.h"
#include "game/economy/EnergyPanel.h"

namespace skylance {
namespace {

using economy_test::kTicksPerSecond;

// Sets up a menu with an energy manager, its bar, buttons and offers panel on a clock the tests
// can move. Saved state goes into the store first and the manager is created last, so its first
// frame meets the state an earlier session would have left. Tests then run frames, move the clock
// with advance_clock and read the results back from the store. The rules they pin down are a step
// of 25 energy per 720 s, a maximum of 125, and a running count kept as a start time plus a
// separate flag.
class EnergyScene : public economy_test::ClockedWorld {
 public:
  // A saved count started `seconds_ago` with the energy at `energy`; a negative age saves none.
  EnergyScene(float energy, int64_t seconds_ago) {
    sky::PrefStore& s = h.world().store();
    // Zero writes no key at all, which is how a test asks for a fresh install.
    if (energy > 0.0f) write(s, Keys::CurrentEnergy(), energy);
    if (seconds_ago >= 0) {
      // The start time is saved as decimal text in clock ticks; a number of that size has more
      // digits than a float can hold.
      write(s, Keys::LastCount(), std::to_string(now - seconds_ago * kTicksPerSecond));
      // The flag goes with the time: a test that wants a running count has to write both.
      write(s, Keys::CountingStarted(), 1);
    }
    bar = &h.create("EnergyBar").add<sky::Image>();
    reward = &h.create("EnergyRewardButton");
    refill = &h.create("EnergyRefillButton");
    offers = &h.create("Offers");
    energy_ = make_manager();
  }

  // Each call adds another manager wired to the same widgets and store. Only the constructor
  // records its result in energy_, so after the first manager is destroyed a test must use the
  // pointer returned here and not manager().
  EnergyManager* make_manager() {
    auto& m = h.create("Energy").add<EnergyManager>();
    m.EnergyBar = bar->ref_as<sky::Image>();
    m.EnergyRewardButton = reward->ref();
    m.EnergyRefillButton = refill->ref();
    m.EnergyPanel = offers->ref();
    return &m;
  }

  // Reads the store and not the manager, so the tests see what a later session would load.
  float stored() { return read(h.world().store(), Keys::CurrentEnergy()); }
  std::string last_count() { return read(h.world().store(), Keys::LastCount()); }
  int counting() { return read(h.world().store(), Keys::CountingStarted()); }
  bool buttons_shown() { return reward->active() && refill->active(); }
  // Not the opposite of buttons_shown(): with just one button active both return false, so either
  // check also proves that the two agree.
  bool buttons_hidden() { return !reward->active() && !refill->active(); }

  EnergyManager& manager() { return *energy_; }
  sky::Image* bar = nullptr;
  sky::Object* reward = nullptr;
  sky::Object* refill = nullptr;
  sky::Object* offers = nullptr;

 private:
  EnergyManager* energy_ = nullptr;
};

TEST(EnergyManager, PaysOneStepPerFrameForEachPeriodOfAbsenceThenCountsAsFull) {
  // 3000 s hold four whole periods, yet from 50 only three steps are paid, because 125 is reached.
  // From 60 the third step starts at 110, still below the maximum, and adds its full 25 to give
  // 135. Thirty days hold 3600 periods, but from 10 five steps are enough.
  const struct {
    const char* name;
    float energy;
    int64_t seconds_ago;
    std::vector<float> per_frame;  // stored energy after each frame until full
  } cases[] = {
      {"one period", 100.0f, 720, {125.0f}},
      {"three periods of 3000 s", 50.0f, 3000, {75.0f, 100.0f, 125.0f}},
      {"steps are not cut at the maximum", 60.0f, 3000, {85.0f, 110.0f, 135.0f}},
      {"thirty days away", 10.0f, 30 * 24 * 3600, {35.0f, 60.0f, 85.0f, 110.0f, 135.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnergyScene scene(c.energy, c.seconds_ago);
    for (float expected : c.per_frame) {
      scene.h.frames(1);
      EXPECT_EQ(scene.stored(), expected);
      // The offers stay up even in the frame that reaches the maximum.
      EXPECT_TRUE(scene.buttons_shown());
    }
    // The full state is taken up one frame after the last step: the count is cleared and the
    // buttons go. The bar stands at 1.0 even where the energy is 135 of 125.
    scene.h.frames(1);
    EXPECT_EQ(scene.manager().TimeCount, "Full");
    EXPECT_TRUE(scene.manager().EnergyIsFull);
    EXPECT_TRUE(scene.buttons_hidden());
    EXPECT_EQ(scene.last_count(), "0");
    EXPECT_EQ(scene.counting(), 0);
    EXPECT_EQ(scene.bar->fill_amount, 1.0f);
    // The rest of a long absence must not be paid once the energy is full.
    scene.h.frames(3);
    EXPECT_EQ(scene.stored(), c.per_frame.back());
  }
}

TEST(EnergyManager, ANewManagerDoesNotPayAStretchThatWasPaidAlready) {
  // 800 s are one period of 720 and 80 s of the next, so one step is due and the 80 s have to
  // survive the reload.
  EnergyScene scene(50.0f, 800);
  scene.h.frames(1);
  ASSERT_EQ(scene.stored(), 75.0f);
  // The menu is loaded again: a fresh manager against the same saved count.
  scene.h.world().destroy(scene.manager().object());
  scene.h.frames(1);
  EnergyManager* again = scene.make_manager();
  // Steps are paid one per frame, so the second frame gives a wrong extra step its chance to
  // appear.
  scene.h.frames(2);
  EXPECT_EQ(scene.stored(), 75.0f);
  EXPECT_EQ(again->TimeCount, "10 : 40");  // 80 s of the next period have passed
  // 80 + 640 = 720, which completes the second period exactly.
  scene.advance_clock(640);
  scene.h.frames(1);
  EXPECT_EQ(scene.stored(), 100.0f);
}

TEST(EnergyManager, ACountThatCannotBeReadStartsAgainNow) {
  const struct {
    const char* name;
    std::string saved;
  } cases[] = {
      {"empty", ""},
      {"not a number", "abc"},
      {"trailing letters", "639000000000000000x"},
      {"zero while counting", "0"},
      {"the clock was set back", std::to_string(economy_test::kToday + 3600 * kTicksPerSecond)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The negative age saves no count, leaving the key free for the unusable text written next.
    EnergyScene scene(50.0f, -1);
    write(scene.h.world().store(), Keys::LastCount(), c.saved);
    write(scene.h.world().store(), Keys::CountingStarted(), 1);
    scene.h.frames(1);
    EXPECT_EQ(scene.stored(), 50.0f);
    // The bad start is replaced by the present time, so no energy is paid and the full 12 minutes
    // are ahead.
    EXPECT_EQ(scene.last_count(), std::to_string(scene.now));
    EXPECT_EQ(scene.manager().TimeCount, "12 : 00");
    // Shows that the replacement count really runs: one period later a step is paid.
    scene.advance_clock(720);
    scene.h.frames(1);
    EXPECT_EQ(scene.stored(), 75.0f);
  }
}

TEST(EnergyManager, TheCountdownShowsMinutesAndSecondsToTheNextStep) {
  // The text is 720 s less the time passed: 720 - 100 = 620 s, or 10 : 20. At 725 s it is -5,
  // shown as "00 : -05".
  const struct {
    int64_t seconds_ago;
    const char* text;
    float energy_after;
  } cases[] = {
      {100, "10 : 20", 50.0f},
      {0, "12 : 00", 50.0f},
      {725, "00 : -05", 75.0f},  // the step is paid in the frame that shows the overrun
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EnergyScene scene(50.0f, c.seconds_ago);
    scene.h.frames(1);
    EXPECT_EQ(scene.manager().TimeCount, c.text);
    EXPECT_EQ(scene.stored(), c.energy_after);
  }
}

TEST(EnergyManager, BelowTheMaximumACountStartsAndTheOffersShow) {
  // No count is saved here, so the flag and the start time found below were written by the manager
  // itself.
  EnergyScene scene(80.0f, -1);
  scene.h.frames(1);
  EXPECT_EQ(scene.counting(), 1);
  EXPECT_EQ(scene.last_count(), std::to_string(scene.now));
  EXPECT_TRUE(scene.buttons_shown());
  EXPECT_FALSE(scene.manager().EnergyIsFull);
  EXPECT_FLOAT_EQ(scene.bar->fill_amount, 80.0f / 125.0f);
}

TEST(EnergyManager, AFreshInstallIsSeededFullWithoutTouchingTheCutScenesMarker) {
  // Neither energy nor a count is in the store.
  EnergyScene fresh(0.0f, -1);
  fresh.h.frames(1);
  EXPECT_EQ(fresh.stored(), 125.0f);
  EXPECT_EQ(fresh.manager().TimeCount, "Full");
  // The marker must still read as unset, or the cut scene would be taken as already seen.
  EXPECT_EQ(read(fresh.h.world().store(), Keys::FirstTime()), 0);

  // The cut scene may have run first and written its marker: the energy is seeded all the same.
  EnergyScene after_cut_scene(0.0f, -1);
  write(after_cut_scene.h.world().store(), Keys::FirstTime(), 1);
  after_cut_scene.h.frames(1);
  EXPECT_EQ(after_cut_scene.stored(), 125.0f);

  // A stored energy is never lowered, not even one above the maximum.
  for (float stored : {40.0f, 135.0f}) {
    // Without a saved count no period can have passed, so any change to the energy would come from
    // seeding.
    EnergyScene kept(stored, -1);
    kept.h.frames(1);
    EXPECT_EQ(kept.stored(), stored);
  }
}

TEST(EnergyManager, AFinishedAdvertAddsTwentyFiveAndOthersNothing) {
  const struct {
    sky::AdResult outcome;
    float energy;
    const char* line;
  } cases[] = {
      {sky::AdResult::finished, 145.0f, "The ad was successfully shown."},
      {sky::AdResult::skipped, 120.0f, "The ad was skipped before reaching the end."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Ten seconds into a period no step falls due during the test, so any change comes from the
    // advert. The reward is not cut at the maximum: 120 + 25 = 145.
    EnergyScene scene(120.0f, 10);
    scene.h.frames(1);
    scene.services.adverts.script_outcomes({c.outcome});
    scene.manager().ShowRewardedAd();
    // The outcome arrives while frames run, not inside ShowRewardedAd, so the advert needs time to
    // end.
    scene.h.seconds(0.5f);
    EXPECT_EQ(scene.stored(), c.energy);
    EXPECT_TRUE(scene.h.log().contains(sky::LogLevel::info, c.line));
    // Guards the history()[0] below against an empty list.
    ASSERT_EQ(scene.services.adverts.history().size(), 1u);
    EXPECT_EQ(scene.services.adverts.history()[0].placement, "rewardedVideo");
  }
}

TEST(EnergyManager, ASecondRequestWhileAnAdvertPlaysIsIgnored) {
  EnergyScene scene(100.0f, 10);
  scene.h.frames(1);
  scene.manager().ShowRewardedAd();
  scene.h.frames(1);
  scene.manager().ShowRewardedAd();  // the first one is still showing
  scene.h.seconds(0.5f);
  EXPECT_EQ(scene.services.adverts.history().size(), 1u);
  // One reward, 100 + 25; a second one would have made 150.
  EXPECT_EQ(scene.stored(), 125.0f);
}

TEST(EnergyManager, TheRefillForGemsNeedsFiveGems) {
  // The price is 5 Gems and exactly 5 is enough. The refill brings 50 up to 125 whatever the
  // shortfall, and 7 Gems leave 2.
  const struct {
    float gems;
    float energy_after;
    float gems_after;
  } cases[] = {{3.0f, 50.0f, 3.0f}, {5.0f, 125.0f, 0.0f}, {7.0f, 125.0f, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gems);
    EnergyScene scene(50.0f, 10);
    write(scene.h.world().store(), Keys::Gems(), c.gems);
    scene.h.frames(1);
    scene.manager().EnergyRefill();
    scene.h.frames(1);
    EXPECT_EQ(scene.stored(), c.energy_after);
    EXPECT_EQ(read(scene.h.world().store(), Keys::Gems()), c.gems_after);
  }
}

TEST(EnergyManager, TheOffersPanelOpensAndCloses) {
  EnergyScene scene(50.0f, 10);
  scene.h.frames(1);
  // The scene does not hide the panel, so it is the manager's first frame that closes it.
  EXPECT_FALSE(scene.offers->active());
  scene.manager().EnergyPlusButton();
  EXPECT_TRUE(scene.offers->active());
  scene.manager().Close();
  EXPECT_FALSE(scene.offers->active());
}

TEST(EnergyPanel, MirrorsTheManagersEnergyAndCountdown) {
  EnergyScene scene(50.0f, 100);
  // The panel is handed its own bar and label but no manager; it has to find that by itself.
  auto& panel = scene.h.create("HudEnergy").add<EnergyPanel>();
  auto& bar = scene.h.create("HudBar").add<sky::Image>();
  auto& text = scene.h.create("HudText").add<sky::Label>();
  panel.EnergyBar = bar.ref_as<sky::Image>();
  panel.TimeText = text.ref_as<sky::Label>();
  scene.h.frames(1);
  EXPECT_EQ(text.text, "10 : 20");
  EXPECT_FLOAT_EQ(bar.fill_amount, 50.0f / 125.0f);

  // A second world, since the first already holds a manager.
  sky::Harness menu_without_manager;
  auto& lonely_text = menu_without_manager.create("HudText").add<sky::Label>();
  lonely_text.text = "--";
  menu_without_manager.create("HudEnergy").add<EnergyPanel>().TimeText =
      lonely_text.ref_as<sky::Label>();
  menu_without_manager.frames(2);  // nothing to mirror: the label keeps its authored text
  EXPECT_EQ(lonely_text.text, "--");
}

}  // namespace
}  // namespace skylance
