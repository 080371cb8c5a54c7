// The mission loading screen: the bar, the prompt that replaces its frame above progress 0.8,
// the loaded mission waiting for the player's touch, survival starting at once, and one load at
// a time.

#include "game/flow/onbuttonload.h"

#include <gtest/gtest.h>

#include "flow_scenes.h"

namespace skylance {
namespace {

// Runs onbuttonload inside a live menu scene, first by handing ShowProgress chosen progress values
// and then through real loads that LoadSceneOnClick starts and the tests step frame by frame.
// Loader wires the component to bare objects, and the tests read their active flags, the bar's
// fill and the active scene. The loading screen, bar frame and story clip begin hidden, so finding
// one shown means the component showed it.
struct Loader : flow_test::FlowScenes {
  explicit Loader(bool prompt = true) {
    scenes().load("MainMenu");
    load = &h.create("MissionButton").add<onbuttonload>();
    load->loadingscreen = hidden("Loading");
    load->LoadingBar = h.create("Bar").add<sky::Image>().ref_as<sky::Image>();
    load->notificationbar = h.create("Notice").ref();
    load->loadingBarPad = hidden("BarFrame");
    // Without a prompt the reference stays empty, which is how the component is told that there is
    // nothing to touch.
    if (prompt) load->TouchToStart = h.create("TouchToStart").ref();
    load->StoryClip = hidden("StoryClip");
    h.frames(1);
  }
  sky::Ref<sky::Object> hidden(const char* name) {
    sky::Object& o = h.create(name);
    o.set_active(false);
    return o.ref();
  }
  bool shown(const sky::Ref<sky::Object>& o) { return o->active_self(); }

  onbuttonload* load = nullptr;
};

TEST(onbuttonload, EachFrameShowsTheBarThenThePromptAboveFourFifths) {
  const struct {
    const char* name;
    float progress;
    bool prompt;   // a TouchToStart prompt is authored
    bool touched;  // the player has touched it
    // Fill is progress divided by 0.9, the value of a fully prepared load: 0.45 gives 0.5 and 0.81
    // gives 0.9.
    float fill;
    // The threshold is strict. At exactly 0.8 even an earlier touch neither starts the mission nor
    // swaps the frame for the prompt.
    bool frame_shown, prompt_shown, may_start;
  } cases[] = {
      {"early", 0.45f, true, false, 0.5f, true, false, false},
      {"exactly 0.8", 0.8f, true, true, 0.8f / 0.9f, true, false, false},
      {"above 0.8", 0.81f, true, false, 0.9f, false, true, false},
      {"above 0.8, touched", 0.81f, true, true, 0.9f, false, true, true},
      {"prepared", 0.9f, true, false, 1.0f, false, true, false},
      {"no prompt", 0.81f, false, false, 0.9f, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loader l(c.prompt);
    // Hidden first, so that only ShowProgress can have made it visible.
    if (c.prompt) l.load->TouchToStart->set_active(false);
    l.load->StartMission = c.touched;
    EXPECT_EQ(l.load->ShowProgress(c.progress), c.may_start);
    EXPECT_NEAR(l.load->LoadingBar->fill_amount, c.fill, 1e-6f);
    EXPECT_EQ(l.shown(l.load->loadingBarPad), c.frame_shown);
    if (c.prompt) {
      EXPECT_EQ(l.shown(l.load->TouchToStart), c.prompt_shown);
    }
    // With no prompt, ShowProgress sets StartMission itself once past the threshold; with one, it
    // leaves the flag as the touch left it.
    EXPECT_EQ(l.load->StartMission, c.touched || (!c.prompt && c.may_start));
  }
}

TEST(onbuttonload, TheLoadedMissionWaitsForTheTouch) {
  Loader l;
  l.load->LoadSceneOnClick(1);
  EXPECT_FALSE(l.shown(l.load->notificationbar));
  EXPECT_FALSE(l.shown(l.load->TouchToStart));
  EXPECT_TRUE(l.shown(l.load->StoryClip));
  EXPECT_TRUE(l.shown(l.load->loadingscreen));

  // Other loads here finish within four to six frames, so still being in scene 0 after thirty
  // means the load is held back, not slow.
  l.h.frames(30);
  EXPECT_EQ(l.active(), 0);
  EXPECT_TRUE(l.shown(l.load->TouchToStart));
  EXPECT_FALSE(l.shown(l.load->loadingBarPad));
  EXPECT_EQ(l.load->LoadingBar->fill_amount, 1.0f);

  l.load->SceneActivator();
  l.h.frames(2);
  EXPECT_EQ(l.active(), 1);
}

TEST(onbuttonload, WithoutAPromptOrForSurvivalTheSceneStartsOnceLoaded) {
  for (const bool survival : {false, true}) {
    SCOPED_TRACE(survival ? "survival" : "no prompt");
    // The survival case has a prompt that nobody touches, so only the Survival flag can let its
    // scene start.
    Loader l(/*prompt=*/survival);
    l.load->Survival = survival;
    l.load->LoadSceneOnClick(4);
    l.h.frames(4);
    EXPECT_EQ(l.active(), 4);
  }
}

TEST(onbuttonload, ASecondPressDuringALoadIsIgnored) {
  Loader l;
  l.load->LoadSceneOnClick(1);
  // Two frames in, the first load is still pending, so the second press must be dropped, not
  // queued: scene 1 wins and no load remains.
  l.h.frames(2);
  l.load->LoadSceneOnClick(2);
  l.load->SceneActivator();
  l.h.frames(6);
  EXPECT_EQ(l.active(), 1);
  EXPECT_EQ(l.scenes().pending_loads(), 0u);
}

TEST(onbuttonload, ALoadStartsTheMissionWithTimeRunning) {
  Loader l(false);
  // Time stands still as after a pause; the load must advance regardless and set the scale back to
  // 1.
  l.h.world().time().time_scale = 0.0f;
  l.load->LoadSceneOnClick(2);
  l.h.frames(4);
  EXPECT_EQ(l.active(), 2);
  EXPECT_EQ(l.h.world().time().time_scale, 1.0f);
}

}  // namespace
}  // namespace skylance
