// The rewarded offers at the end of a mission: the doubled reward on the completion panel, the
// extra life at the continue question, each only in its own situation, the outcomes' log lines,
// and declining the extra life.

#include <gtest/gtest.h>

#include "../advert_outcomes.h"
#include "../core/cue_player.h"
#include "flow_scenes.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/core/TaskManager.h"
#include "game/flow/AdManager.h"
#include "game/flow/LevelComplete.h"
#include "game/player/PlayerHP.h"

namespace skylance {
namespace {

// Mission 2 with a hull of 100 points and its continue question, an inactive completion panel
// (bonuses 100, 250, 500; only objective one met) and one advert object with the flags asked.
struct Offers : flow_test::FlowScenes {
  // The base class loads mission 2 first, so everything below is made inside that running scene.
  // The store is filled before the first frame, ahead of the components that start in it.
  Offers(bool extra_life, bool double_reward, bool fresh_save = false) : FlowScenes(2) {
    sky::PrefStore& store = h.world().store();
    // A fresh save leaves the balance key absent rather than 0, so a test can tell "never written"
    // from "written as 0".
    if (!fresh_save) write(store, Keys::Sparkz(), 1000.0f);
    write(store, Keys::PlayerHealth(0), 100.0f);
    tasks = &h.create("Tasks").add<TaskManager>();
    tasks->BonusAmount = {100.0f, 250.0f, 500.0f};
    sky::Object& controller = h.create("GameController");
    controller.set_tag("GameController");
    gc = &controller.add<GameController>();
    gc->forGame = true;
    sky::Object& hull = h.create("Hull");
    hull.set_tag("Player");
    hp = &hull.add<PlayerHP>();
    hp->CountinueQuestion = h.create("ContinueQuestion").ref();

    sky::Object& panel = h.create("CompletePanel");
    // Switched off before the component is added, so the frame run below does not pay the reward;
    // complete() decides when that happens.
    panel.set_active(false);
    lc = &panel.add<LevelComplete>();
    for (const char* name : {"Star1", "Star2", "Star3"})
      lc->Stars.push_back(h.create(name, panel.ref()).ref());

    ads = &h.create("Adverts").add<AdManager>();
    ads->IsExtraLife = extra_life;
    ads->IsdoubleReward = double_reward;
    ads->DoubleBonusButton = h.create("DoubleButton", panel.ref()).ref();
    h.frames(1);
    // Cleared after the first frame, so nothing that runs in that frame can set it again. The
    // expected totals count on the bonus of 100 alone.
    tasks->ObjectiveThreeisComplete = false;
  }
  void complete() {
    lc->object().set_active(true);
    h.frames(1);
  }
  // 150 damage against 100 points is enough to open the question, which also stops time. A failed
  // ASSERT_TRUE leaves only this helper, not the test that called it.
  void question() {
    hp->TakeDamge(150.0f);
    ASSERT_TRUE(hp->QuestionOpen());
  }
  // Presses the offer and lets the advert play to its outcome.
  void watch(sky::AdResult outcome = sky::AdResult::finished) {
    // The outcome has to be scripted before the press that uses it. The frames afterwards outlast
    // the 0.2 s advert, and they do so even while the question holds the time scale at 0.
    services->adverts.script_outcomes({outcome});
    ads->ShowRewardedAd();
    h.frames(20);
  }
  float sparkz() { return read(h.world().store(), Keys::Sparkz()); }
  bool logged(sky::LogLevel level, const std::string& text) {
    for (const sky::LogLine& l : h.log().lines())
      if (l.level == level && l.text == text) return true;
    return false;
  }

  // The world owns these components, so a pointer is good only as long as its object lives; hp
  // goes with the hull.
  TaskManager* tasks = nullptr;
  GameController* gc = nullptr;
  PlayerHP* hp = nullptr;
  LevelComplete* lc = nullptr;
  AdManager* ads = nullptr;
};

TEST(AdManager, TheDoubledRewardAddsTheShownTotalOnceMore) {
  for (const float collected : {0.0f, 40.0f}) {
    SCOPED_TRACE(collected);
    Offers o(false, true);
    if (collected > 0.0f) o.gc->AddSparkz(collected);
    o.complete();
    // With 40 collected the total is 140: the panel brings 1000 to 1140, and the advert adds 140
    // again for 1280.
    const float total = collected + 100.0f;
    ASSERT_EQ(o.sparkz(), 1000.0f + total);
    o.watch();
    EXPECT_TRUE(o.logged(sky::LogLevel::info, "The ad was successfully shown."));
    EXPECT_EQ(o.sparkz(), 1000.0f + 2.0f * total);
    EXPECT_EQ(o.lc->TotalCoins, 2.0f * total);
    EXPECT_FALSE(o.ads->DoubleBonusButton->active_self());
    o.h.frames(2);
    EXPECT_EQ(o.sparkz(), 1000.0f + 2.0f * total) << "nothing writes an older balance back";
    // ShowRewardedAd is called directly, so the hidden button does not stop this second try; the
    // balance must hold without it.
    o.watch();
    EXPECT_EQ(o.sparkz(), 1000.0f + 2.0f * total) << "doubled once";
  }
}

// A fresh save, no coins and no bonuses: neither the panel nor the advert has anything to pay.
TEST(AdManager, NothingToDoubleWritesNoBalance) {
  Offers o(false, true, true);
  o.tasks->BonusAmount = {0.0f, 0.0f, 0.0f};
  o.complete();
  o.watch();
  EXPECT_TRUE(o.logged(sky::LogLevel::info, "The ad was successfully shown."));
  EXPECT_FALSE(o.h.world().store().find("Sparkz")) << "a payment of 0 writes nothing";
  EXPECT_EQ(o.lc->TotalCoins, 0.0f);
  // The offer counts as used even when it paid 0.
  EXPECT_FALSE(o.ads->DoubleBonusButton->active_self());
}

TEST(AdManager, SkippedAndFailedAdvertsPayNothingAndSaySo) {
  for (const auto& c : advert_test::kUnpaidAdverts) {
    SCOPED_TRACE(c.line);
    Offers o(true, true);
    o.complete();
    // Read after the panel has paid its own reward, so the comparison covers the advert alone. The
    // button stays shown, unlike after a finished advert.
    const float before = o.sparkz();
    o.watch(c.outcome);
    EXPECT_TRUE(o.logged(c.level, c.line));
    EXPECT_EQ(o.sparkz(), before);
    EXPECT_TRUE(o.ads->DoubleBonusButton->active_self());
  }
}

TEST(AdManager, TheExtraLifeRestoresTheHullAndLetsTimeRun) {
  Offers o(true, false);
  o.question();
  EXPECT_EQ(o.h.world().time().time_scale, 0.0f);
  o.watch();
  EXPECT_EQ(o.hp->currenthealth, 100.0f);
  EXPECT_TRUE(o.hp->IsAlive);
  EXPECT_FALSE(o.hp->CountinueQuestion->active_self());
  EXPECT_EQ(o.h.world().time().time_scale, 1.0f);
}

TEST(AdManager, AnObjectWithBothOffersPaysEachOnlyInItsOwnSituation) {
  {
    SCOPED_TRACE("at the completion panel");
    Offers o(true, true);
    o.complete();
    // Lowered by hand without opening the question, so an extra life granted here would show up as
    // 100.
    o.hp->currenthealth = 30.0f;
    o.watch();
    EXPECT_EQ(o.hp->currenthealth, 30.0f) << "no extra life without the question";
    // 1000 saved, 100 from the panel and 100 from the advert.
    EXPECT_EQ(o.sparkz(), 1200.0f);
  }
  {
    SCOPED_TRACE("at the continue question");
    Offers o(true, true);
    o.question();
    o.watch();
    EXPECT_EQ(o.hp->currenthealth, 100.0f);
    EXPECT_EQ(o.sparkz(), 1000.0f) << "no reward to double without the panel";
  }
}

TEST(AdManager, DecliningTheExtraLifeLosesTheShip) {
  Offers o(true, false);
  o.question();
  o.ads->ChoseDeath();
  EXPECT_FALSE(o.hp->IsAlive);
  EXPECT_FALSE(o.hp->CountinueQuestion->active_self());
  EXPECT_EQ(o.h.world().time().time_scale, 1.0f);
  // The hull is destroyed during these frames, so everything read through hp has to come before
  // them.
  o.h.frames(2);
  EXPECT_EQ(o.h.world().find("Hull"), nullptr);
}

}  // namespace
}  // namespace skylance
