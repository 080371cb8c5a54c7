// The pause menu: the shared paused flag and the time scale, the continue question keeping time
// stopped, and leaving through the loading screen (to the main menu, the next mission, after the
// last one back to the menu, with time running), and the restart and quit buttons.

#include "game/flow/pausemenu.h"

#include <gtest/gtest.h>

#include "flow_scenes.h"
#include "game/core/PrefKeys.h"
#include "game/flow/RestartButton.h"
#include "game/flow/exit.h"
#include "game/player/PlayerHP.h"

namespace skylance {
namespace {

struct Pause : flow_test::FlowScenes {
  explicit Pause(int mission = 2) {
    scenes().load(mission);
    build();
  }
  // The pause menu and its screens, in the running scene.
  void build() {
    menu = &h.create("PauseMenu").add<pausemenu>();
    menu->PauseMenuUI = h.create("PausePanel").ref();
    menu->loadingscreen = h.create("Loading").ref();
    menu->LoadingBarPad = h.create("BarFrame").ref();
    menu->LoadingBar = h.create("Bar").add<sky::Image>().ref_as<sky::Image>();
    menu->loadingscreen->set_active(false);
    h.frames(1);
  }
  float time_scale() { return h.world().time().time_scale; }

  pausemenu* menu = nullptr;
};

TEST(pausemenu, PausingStopsTimeAndResumingRunsItAgain) {
  pausemenu::GameIsPaused = true;  // left over from another scene's pause menu
  Pause p;
  EXPECT_FALSE(pausemenu::GameIsPaused);
  EXPECT_FALSE(p.menu->PauseMenuUI->active_self());

  p.menu->Paused();
  EXPECT_TRUE(pausemenu::GameIsPaused);
  EXPECT_TRUE(p.menu->PauseMenuUI->active_self());
  EXPECT_EQ(p.time_scale(), 0.0f);
  const double clock = p.h.world().time().game_clock;
  p.h.frames(5);
  EXPECT_EQ(p.h.world().time().game_clock, clock);

  p.menu->Resume();
  EXPECT_FALSE(pausemenu::GameIsPaused);
  EXPECT_FALSE(p.menu->PauseMenuUI->active_self());
  EXPECT_EQ(p.time_scale(), 1.0f);
}

TEST(pausemenu, AStartingMenuLeavesTheTimeScaleAlone) {
  flow_test::FlowScenes s;
  s.scenes().load(1);
  s.h.world().time().time_scale = 0.0f;
  s.h.create("PauseMenu").add<pausemenu>();
  s.h.frames(1);
  EXPECT_EQ(s.h.world().time().time_scale, 0.0f);
}

TEST(pausemenu, ResumeKeepsTimeStoppedWhileTheContinueQuestionWaits) {
  Pause p;
  write(p.h.world().store(), Keys::PlayerHealth(0), 100.0f);
  sky::Object& hull = p.h.create("Hull");
  hull.set_tag("Player");
  auto& hp = hull.add<PlayerHP>();
  hp.CountinueQuestion = p.h.create("ContinueQuestion").ref();
  p.h.frames(1);
  hp.TakeDamge(150.0f);
  ASSERT_TRUE(hp.QuestionOpen());
  ASSERT_EQ(p.time_scale(), 0.0f);

  p.menu->Paused();
  p.menu->Resume();
  EXPECT_EQ(p.time_scale(), 0.0f);
  EXPECT_FALSE(pausemenu::GameIsPaused);
}

TEST(pausemenu, LeavingLoadsTheTargetWithTimeRunning) {
  const struct {
    const char* name;
    int mission;
    bool next;  // NextLevel, else MainMenu(0)
    int loaded;
  } cases[] = {
      {"main menu", 2, false, 0},
      {"next from 4", 4, true, 5},
      {"next from the last mission", 5, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pause p(c.mission);
    p.menu->Paused();
    c.next ? p.menu->NextLevel() : p.menu->MainMenu(0);
    EXPECT_EQ(p.time_scale(), 1.0f);
    EXPECT_TRUE(p.menu->loadingscreen->active_self());
    p.h.frames(6);
    EXPECT_EQ(p.active(), c.loaded);
    EXPECT_EQ(p.h.world().time().time_scale, 1.0f);
  }
}

TEST(pausemenu, TheBarFollowsTheLoadAndASecondPressIsIgnored) {
  Pause p;
  p.menu->NextLevel();
  p.menu->MainMenu(0);  // pressed while the first load runs
  // Progress 0 at the press, then 0.3 and 0.6 of the 0.9 that a prepared scene reaches; the
  // scene replaces this one at the end of the frame that sees it prepared.
  EXPECT_EQ(p.menu->LoadingBar->fill_amount, 0.0f);
  for (const float fill : {1.0f / 3.0f, 2.0f / 3.0f}) {
    p.h.frames(1);
    EXPECT_NEAR(p.menu->LoadingBar->fill_amount, fill, 1e-6f);
    EXPECT_TRUE(p.menu->LoadingBarPad->active_self());
  }
  p.h.frames(4);
  EXPECT_EQ(p.active(), 3);
  EXPECT_EQ(p.scenes().pending_loads(), 0u);
}

TEST(pausemenu, AFailedLoadHidesTheLoadingScreenAgain) {
  Pause p;
  p.menu->MainMenu(42);
  p.h.frames(2);
  EXPECT_FALSE(p.menu->loadingscreen->active_self());
  EXPECT_EQ(p.active(), 2);
}

TEST(RestartButton, ReloadsAtOnceWithTimeRunning) {
  Pause p(3);
  p.menu->Paused();
  auto& restart = p.h.create("Retry").add<RestartButton>();
  restart.LoadSceneOnClick(3);
  p.h.frames(1);
  EXPECT_EQ(p.active(), 3);
  EXPECT_EQ(p.scenes().activations(), 2);
  EXPECT_EQ(p.h.world().time().time_scale, 1.0f);
  EXPECT_NE(p.h.world().find("Mission3"), nullptr);
}

TEST(pausemenu, QuitAndTheExitButtonAskTheApplicationToQuit) {
  for (int button = 0; button < 2; ++button) {
    Pause p;
    if (button == 0)
      p.menu->QuitGame();
    else
      p.h.create("Exit").add<exit>().ExitOnClick();
    EXPECT_TRUE(p.services->display.quit_requested());
  }
}

}  // namespace
}  // namespace skylance
