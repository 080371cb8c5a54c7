// The end of a campaign mission: the end trigger and its 301st physics step, the completion
// panel's stars, unlock and payments (coins banked once, stars never lowered), the mission list
// buttons, and the failure panel's buttons.

#include <gtest/gtest.h>

#include "../core/cue_player.h"
#include "engine/physics/collider.h"
#include "engine/ui/number_text.h"
#include "flow_scenes.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/core/TaskManager.h"
#include "game/flow/GameEnding.h"
#include "game/flow/GameOverScript.h"
#include "game/flow/LevelComplete.h"
#include "game/flow/MissionButton.h"
#include "game/flow/MissionComplete.h"
#include "game/flow/level_ender_nonboss.h"

namespace skylance {
namespace {

// Mission 3 with its objectives (bonuses 100, 250, 500), controller, cue player and an inactive
// completion panel.
struct Mission : flow_test::FlowScenes {
  // The base class is built first, so the harness and its world exist when cues is made from them.
  // It loads mission 3, which is why the tests read the stars of mission 3 and the unlock of
  // mission 4.
  Mission() : FlowScenes(3), cues(h.world(), {"MissionComplete", "Star", "Button"}) {
    tasks = &h.create("Tasks").add<TaskManager>();
    tasks->BonusAmount = {100.0f, 250.0f, 500.0f};
    sky::Object& controller = h.create("GameController");
    controller.set_tag("GameController");
    gc = &controller.add<GameController>();
    gc->forGame = true;
    gc->Objective = "Destroy the convoy";
    h.create("Player").set_tag("Player");

    sky::Object& panel = h.create("CompletePanel");
    // Switched off before LevelComplete is added, so a test can set objectives, coins and the
    // stored best before complete() opens the panel.
    panel.set_active(false);
    lc = &panel.add<LevelComplete>();
    for (const char* name : {"Star1", "Star2", "Star3"})
      lc->Stars.push_back(h.create(name, panel.ref()).ref());
    lc->NewHighScore = h.create("NewBest", panel.ref()).ref();
    lc->ScoreText = label("Score", panel);
    lc->CoinCollectedText = label("Coins", panel);
    lc->TotalCointext = label("Total", panel);
    lc->ObjectiveText = label("Objective", panel);
    // The controllers get their first frame here. Tests set the objective flags after it, so the
    // values they choose are the ones the panel finds.
    h.frames(1);
  }
  sky::Ref<sky::Label> label(const char* name, sky::Object& parent) {
    return h.create(name, parent.ref()).add<sky::Label>().ref_as<sky::Label>();
  }
  void complete() {
    lc->object().set_active(true);
    h.frames(1);
  }
  float sparkz() { return read(h.world().store(), Keys::Sparkz()); }
  int stored_stars() { return read(h.world().store(), Keys::Stars(3)); }
  // Writes one character per star image in list order, '*' for active and '.' for hidden, so "*.*"
  // means that the second objective was missed.
  std::string stars_shown() {
    std::string out;
    for (const auto& s : lc->Stars) out += s->active_self() ? '*' : '.';
    return out;
  }

  cue_test::CuePlayer cues;
  TaskManager* tasks = nullptr;
  GameController* gc = nullptr;
  LevelComplete* lc = nullptr;
};

// The stored number is that of the highest objective met, not a count: objectives two and three
// without one store 3 while two images show. Bonuses add up separately, here 250 + 500 = 750. The
// next mission opens when objective one is met, whatever the other two are.
TEST(LevelComplete, EachMetObjectiveAwardsItsStarAndBonus) {
  const struct {
    bool one, two, three;
    int stars;          // stored
    const char* shown;  // star images
    float paid;         // bonuses
    int unlocked;       // "MissionData4"
  } cases[] = {
      {true, true, true, 3, "***", 850.0f, 1},  {true, false, false, 1, "*..", 100.0f, 1},
      {true, true, false, 2, "**.", 350.0f, 1}, {true, false, true, 3, "*.*", 600.0f, 1},
      {false, true, true, 3, ".**", 750.0f, 0}, {false, false, false, 0, "...", 0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.one << c.two << c.three);
    Mission m;
    write(m.h.world().store(), Keys::Sparkz(), 1000.0f);
    m.tasks->ObjectiveOneisComplete = c.one;
    m.tasks->ObjectiveTwoisComplete = c.two;
    m.tasks->ObjectiveThreeisComplete = c.three;
    m.complete();
    EXPECT_EQ(m.stored_stars(), c.stars);
    EXPECT_EQ(m.stars_shown(), c.shown);
    EXPECT_EQ(m.sparkz(), 1000.0f + c.paid);
    EXPECT_EQ(read(m.h.world().store(), Keys::MissionData(4)), c.unlocked);
    // The three flags add up as 0 or 1, so the cue is expected once per objective met.
    EXPECT_EQ(m.cues.plays("Star"), c.one + c.two + c.three);
    EXPECT_EQ(m.cues.plays("MissionComplete"), 1);
    // The panel stays open for these frames, so a bonus paid per frame instead of per completion
    // would show in the balance.
    m.h.frames(3);
    EXPECT_EQ(m.sparkz(), 1000.0f + c.paid) << "each star pays once";
  }
}

TEST(LevelComplete, ALaterPoorerCompletionKeepsTheStoredStars) {
  Mission m;
  // The store already holds 3 before the mission is completed with objective one alone, which by
  // itself would store 1. The images still show this run's result, a single star.
  write(m.h.world().store(), Keys::Stars(3), 3);
  m.tasks->ObjectiveThreeisComplete = false;  // hit on the way
  m.complete();                               // objective one only
  EXPECT_EQ(m.stored_stars(), 3);
  EXPECT_EQ(m.stars_shown(), "*..");
}

// The 12 coins reach the balance at pickup, 1000 + 12 = 1012. Opening the panel adds the bonus of
// 100 to make 1112, while the total shown is 12 + 100 = 112. Adding the 12 again on opening would
// give 1124.
TEST(LevelComplete, CollectedCoinsAreShownAndTotalledButBankedOnlyAtPickup) {
  Mission m;
  write(m.h.world().store(), Keys::Sparkz(), 1000.0f);
  m.tasks->ObjectiveThreeisComplete = false;
  m.gc->AddSparkz(12.0f);
  ASSERT_EQ(m.sparkz(), 1012.0f);
  m.complete();
  EXPECT_EQ(m.sparkz(), 1112.0f);  // star 1's bonus only
  EXPECT_EQ(m.lc->CoinCollectedText->text, "12");
  EXPECT_EQ(m.lc->TotalCointext->text, "112");
  EXPECT_EQ(m.lc->ObjectiveText->text, "Destroy the convoy");

  // Coins picked up while the panel is up stay in the balance: nothing writes back an old copy.
  m.gc->AddSparkz(5.0f);
  m.h.frames(2);
  EXPECT_EQ(m.sparkz(), 1117.0f);
}

TEST(LevelComplete, AScoreEqualToTheBestShowsTheNewBestMarker) {
  for (const float score : {49.0f, 50.0f, 51.0f}) {
    Mission m;
    write(m.h.world().store(), Keys::HighScore(), 50.0f);
    m.complete();
    // The score is set after the panel has opened, so the marker and the score text have to follow
    // the controller's current value and not the one at opening. With a best of 50, 49 leaves the
    // marker off, while 50 and 51 show it.
    m.gc->score = score;
    m.h.frames(1);
    EXPECT_EQ(m.lc->NewHighScore->active_self(), score >= 50.0f) << score;
    EXPECT_EQ(m.lc->ScoreText->text, sky::shortest_text(score));
  }
}

TEST(level_ender_nonboss, ThePlayerEndsTheWavesAndThePanelShowsOnThe301stStep) {
  // The shot goes first and must change nothing, which shows that the trigger goes by the tag and
  // not by contact alone.
  for (const char* tag : {"PlayerShot", "Player"}) {
    SCOPED_TRACE(tag);
    // A frame of 0.02 s makes frames and physics steps the same count, which the 300 and 301 below
    // depend on.
    sky::Harness h(sky::WorldOptions{}, 0.02f);  // one physics step per frame
    sky::Object& panel = h.create("Complete");
    sky::Object& spawner = h.create("Waves");
    sky::Object& end = h.create("End");
    end.set_position({0.0f, 0.0f, 100.0f});
    end.add<sky::BoxCollider>().size = {50.0f, 10.0f, 2.0f};
    auto& ender = end.add<level_ender_nonboss>();
    ender.missionCompletepanel = panel.ref();
    ender.WaveSpawners = {spawner.ref()};
    // The panel was created active, so it is the ender that hides it in this first frame.
    h.frames(1);
    EXPECT_FALSE(panel.active_self());

    sky::Object& ship = h.create("Ship");
    ship.set_tag(tag);
    // The ship is placed at the centre of the end box, so the two overlap from the first step and
    // no movement is needed.
    ship.set_position({0.0f, 0.0f, 100.0f});
    ship.add<sky::SphereCollider>().radius = 1.0f;
    h.frames(1);  // the step that sees the contact
    const bool player = std::string(tag) == "Player";
    EXPECT_EQ(spawner.active_self(), !player);
    EXPECT_EQ(ender.IsEnded, player);
    if (!player) continue;
    // Contact was seen on the step before, so these 300 steps, 6 s at 0.02 s each, must still
    // leave the panel hidden. One more step shows it, which pins the delay down to the exact step.
    h.frames(300);
    EXPECT_FALSE(panel.active_self()) << "300 steps after the end";
    h.frames(1);
    EXPECT_TRUE(panel.active_self());
  }
}

// A mission is open when its stored value is exactly 1, so a 2 keeps the lock. Mission 1 opens
// even from an empty store or a stored 0. A stored count above the number of images, such as 7,
// shows all three.
TEST(MissionButton, OnlyOpenMissionsLoseTheirLockAndStoredStarsShow) {
  const struct {
    const char* name;
    int number;
    int unlock;  // stored "MissionData<number>"; -1 absent
    int stars;   // stored "Stars<number>"; -1 absent
    bool locked;
    int shown;
  } cases[] = {
      {"empty store, mission 1", 1, -1, -1, false, 0},
      {"empty store, mission 2", 2, -1, -1, true, 0},
      {"open with two stars", 2, 1, 2, false, 2},
      {"unlock value 2", 3, 2, 0, true, 0},
      {"mission 1 stored 0", 1, 0, -1, false, 0},
      {"stored 7 stars", 2, 1, 7, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sky::Harness h;
    sky::PrefStore& store = h.world().store();
    // -1 leaves the key out of the store, which is a different case from a stored 0.
    if (c.unlock >= 0) write(store, Keys::MissionData(c.number), c.unlock);
    if (c.stars >= 0) write(store, Keys::Stars(c.number), c.stars);
    sky::Object& button = h.create("Mission");
    h.world().begin_build();
    auto& mb = button.add<MissionButton>();
    mb.MissionNumber = c.number;
    mb.MissionLock = h.create("Lock", button.ref()).ref();
    for (int i = 0; i < 3; ++i) {
      sky::Object& star = h.create("Star", button.ref());
      // The images start hidden, so those counted as shown below were switched on by the button.
      star.set_active(false);
      mb.Stars.push_back(star.ref());
    }
    h.world().end_build();
    h.frames(1);
    // Holds for the buttons of missions 2 and 3 as well: whichever button runs, the value of
    // mission 1 ends up as 1.
    EXPECT_EQ(read(store, Keys::MissionData(1)), 1) << "mission 1 is always open";
    EXPECT_EQ(mb.MissionLock->active_self(), c.locked);
    int shown = 0;
    for (const auto& s : mb.Stars) shown += s->active_self();
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(GameOverScript, RetryAndMainMenuLeaveWithTimeRunning) {
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "retry" : "main menu");
    Mission m;
    m.h.world().time().time_scale = 0.0f;
    auto& over = m.h.create("Failed").add<GameOverScript>();
    m.h.frames(1);
    if (retry) {
      over.retry(3);
      // The second press asks for another mission, so the final scene tells which press won. It
      // must not play the cue again, and mission 3 must still be the one that loads.
      over.retry(2);  // a second press while loading
    } else {
      over.MainMenu();
    }
    // Checked before any further frame, so time has to run again from the press itself and not
    // from the arrival of the new scene.
    EXPECT_EQ(m.h.world().time().time_scale, 1.0f);
    EXPECT_EQ(m.cues.plays("Button"), 1);
    m.h.frames(5);
    EXPECT_EQ(m.active(), retry ? 3 : 0);
    // One activation is the fixture's own load of mission 3 and the other is the load under test.
    // For a retry this count is what proves a reload, since the active index is 3 before and
    // after.
    EXPECT_EQ(m.scenes().activations(), 2);
  }
}

TEST(MissionComplete, TheMenuButtonLoadsTheMainMenuWithTimeRunning) {
  Mission m;
  m.h.world().time().time_scale = 0.0f;
  m.h.create("Done").add<MissionComplete>().MainMenu();
  // A single frame is enough here, while the scenes' asynchronous loads report progress over four
  // frames, so this button has to load the menu directly.
  m.h.frames(1);
  EXPECT_EQ(m.active(), 0);
  EXPECT_EQ(m.h.world().time().time_scale, 1.0f);
}

TEST(GameEnding, ShowsItsScreenUntilClosed) {
  sky::Harness h;
  sky::Object& screen = h.create("TheEnd");
  // Hidden beforehand, so that it is GameEnding that brings the screen up in the first frame.
  screen.set_active(false);
  h.world().begin_build();
  auto& ending = h.create("Ending").add<GameEnding>();
  ending.GameEndingScene = screen.ref();
  h.world().end_build();
  h.frames(1);
  EXPECT_TRUE(screen.active_self());
  // No frame runs between close() and the check, so the screen has to be hidden by the call
  // itself.
  ending.close();
  EXPECT_FALSE(screen.active_self());
}

}  // namespace
}  // namespace skylance
