// The mission core as content authors write it: every field of the controller, the objective
// holder, the cue list and the menu's best label under its content name, and the operations that
// buttons bind to.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../content_fixture.h"
#include "engine/audio/recording_audio.h"
#include "engine/content/loader.h"
#include "engine/services/service_registry.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/AudioManager.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/core/TaskManager.h"
#include "game/core/scorekeeper.h"

namespace skylance {
namespace {

// Run-time fields are written too (with their start values): a scene dump read back in, or a
// misspelt name in the component, must not break loading.
constexpr const char* kMission = R"({
  "objects": [
    {"name": "Cues", "tag": "AudioManager", "components": [
      {"type": "AudioManager", "sounds": [
        {"Name": "MissionFailed", "clip": "failed.wav", "volume": 0.5, "loop": false,
         "PlayOnAwake": false},
        {"Name": "Theme", "clip": "theme.wav", "volume": 0.8, "loop": true, "PlayOnAwake": true}]}]},
    {"name": "Tasks", "tag": "TaskManager", "components": [
      {"type": "TaskManager", "ObjectiveOneisComplete": true, "ObjectiveTwoisComplete": false,
       "ObjectiveThreeisComplete": false, "BonusAmount": [100, 250, 500]}]},
    {"name": "Hud", "children": [
      {"name": "Score", "components": [{"type": "Label"}]},
      {"name": "Sparkz", "components": [{"type": "Label"}]},
      {"name": "Best", "components": [{"type": "Label"}]},
      {"name": "MenuBest", "components": [{"type": "Label"}]}]},
    {"name": "GameOver"},
    {"name": "Controller", "tag": "GameController", "components": [
      {"type": "GameController", "forSurvival": false, "forBossMode": false, "forGame": true,
       "scoreText": "/Hud/Score", "SparkzText": "/Hud/Sparkz", "HighScoreText": "/Hud/Best",
       "Objective": "Destroy 3 helicopters", "minidroneObjective": false,
       "helicopterObjective": true, "AirjetObjective": false, "score": 0, "HighScore": 0,
       "Sparkz": 0, "TotalSparkz": 0, "HelicopterDestroyCount": 0, "miniDroneDestroyCount": 0,
       "AirjetDestroyCount": 0, "TotalKills": 0, "ObjectiveCount": 2,
       "GameOverPanel": "/GameOver", "_TaskManager": null, "TaskManager": null,
       "CurrentTimeCount": 0}]},
    {"name": "Menu", "components": [{"type": "scorekeeper", "HighScoreText": "/Hud/MenuBest"}]},
    {"name": "Buttons", "children": [
      {"name": "Add", "components": [{"type": "Button", "on_click": [
        {"target": "/Controller", "component": "GameController", "operation": "AddScore",
         "argument": 25}]}]},
      {"name": "Reset", "components": [{"type": "Button", "on_click": [
        {"target": "/Controller", "component": "GameController", "operation": "Reset"}]}]},
      {"name": "Coins", "components": [{"type": "Button", "on_click": [
        {"target": "/Controller", "component": "GameController", "operation": "AddSparkz",
         "argument": 7.5}]}]},
      {"name": "Kills", "components": [{"type": "Button", "on_click": [
        {"target": "/Controller", "component": "GameController",
         "operation": "TotalHelicopterDestroyed", "argument": 3},
        {"target": "/Controller", "component": "GameController",
         "operation": "TotalDroneDestroyed", "argument": 1},
        {"target": "/Controller", "component": "GameController",
         "operation": "TotalAirjetDestroyed", "argument": 1},
        {"target": "/Controller", "component": "GameController", "operation": "Objectives"}]}]},
      {"name": "Tasks", "components": [{"type": "Button", "on_click": [
        {"target": "/Tasks", "component": "TaskManager", "operation": "ObjectiveOne"},
        {"target": "/Tasks", "component": "TaskManager", "operation": "ObjectiveThree"}]}]},
      {"name": "Play", "components": [{"type": "Button", "on_click": [
        {"target": "/Cues", "component": "AudioManager", "operation": "PlaySound",
         "argument": "Theme"}]}]}]},
    {"name": "Ship", "tag": "Player"}
  ]})";

using content_test::click;
using content_test::prepare;

// Takes one mission from authored text to play: seed the store, build, run a frame, then click the
// buttons in turn. The clicks share one controller and one store, so their effects add up, and a
// button moved or added here changes the numbers expected after it.
TEST(CoreContent, AnAuthoredMissionLoadsAndPlays) {
  sky::Harness h;
  sky::World& w = h.world();
  // Provided before the content is built, so that the start of "Theme" in the first frame is
  // recorded.
  auto* audio = &w.services().provide<sky::AudioService>(
      std::make_unique<sky::RecordingAudio>(w.time(), w.log()));
  // Both values must be stored before the first frame, when the controller and the menu label load
  // the best. 40 lies between one and two clicks of the "Add" button, which is worth 25.
  write(w.store(), Keys::HighScore(), 40.0f);
  write(w.store(), Keys::Sparkz(), 10.0f);
  ASSERT_TRUE(content_test::build(kMission, w));
  h.frames(1);

  auto* gc = w.find("Controller")->get<GameController>();
  auto* tasks = w.find("Tasks")->get<TaskManager>();
  auto* cues = w.find("Cues")->get<AudioManager>();
  // Returns a copy of the text and finds the label anew at each call, so each check sees what is
  // shown at that moment.
  auto label = [&](const char* path) { return w.find(path)->get<sky::Label>()->text; };
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->Objective, "Destroy 3 helicopters");
  EXPECT_EQ(gc->ObjectiveCount, 2.0f);
  // The content gives this reference as null, so a value here was filled in at run time.
  EXPECT_EQ(gc->TaskManager.get(), tasks) << "found through the holder's tag";
  EXPECT_EQ(label("Hud/Best"), "40");
  // The label shows the coins of this mission, not the stored balance of 10.
  EXPECT_EQ(label("Hud/Sparkz"), "0");
  EXPECT_EQ(label("Hud/MenuBest"), "40");
  // The content does not author the panel as hidden, so this is the controller's doing.
  EXPECT_FALSE(w.find("GameOver")->active());
  EXPECT_EQ(tasks->BonusAmount, (std::vector<float>{100.0f, 250.0f, 500.0f}));
  // Authored as false, so true here shows that the holder overrides the content when it starts.
  EXPECT_TRUE(tasks->ObjectiveThreeisComplete) << "set before the first frame";
  ASSERT_EQ(cues->sounds.size(), 2u);
  EXPECT_EQ(cues->sounds[0].volume, 0.5f);
  EXPECT_EQ(audio->play_count("theme.wav"), 1) << "PlayOnAwake";

  ASSERT_TRUE(click(w, "Buttons/Add"));
  EXPECT_EQ(label("Hud/Score"), "25");
  ASSERT_TRUE(click(w, "Buttons/Add"));
  // Two clicks make 50, which passes the seeded 40. The 25 after the first click would have left
  // the record alone.
  EXPECT_EQ(read(w.store(), Keys::HighScore()), 50.0f);
  ASSERT_TRUE(click(w, "Buttons/Reset"));
  // Only the running score is checked for going back to 0. The record of 50 is already in the
  // store by now.
  EXPECT_EQ(gc->score, 0.0f);

  ASSERT_TRUE(click(w, "Buttons/Coins"));
  // The pickup goes to two places: the stored balance becomes 10 + 7.5 = 17.5, while the label
  // counts from 0 and shows 7.5.
  EXPECT_EQ(read(w.store(), Keys::Sparkz()), 17.5f);
  EXPECT_EQ(label("Hud/Sparkz"), "7.5");

  // The argument is the number of kills added, so one click gives 3 + 1 + 1 = 5. "Objectives" is
  // listed after the three kill operations so that its check sees the new counters. Only
  // helicopters are flagged in the content, and their 3 passes the count of 2; the single drone
  // and airjet play no part.
  ASSERT_TRUE(click(w, "Buttons/Kills"));
  EXPECT_EQ(gc->TotalKills, 5.0f);
  EXPECT_TRUE(tasks->ObjectiveTwoisComplete) << "three helicopters are more than two";

  // Both flags are already true at this point, so they are cleared first; otherwise the checks
  // below would pass even if the button did nothing.
  tasks->ObjectiveOneisComplete = false;
  tasks->ObjectiveThreeisComplete = false;
  ASSERT_TRUE(click(w, "Buttons/Tasks"));
  EXPECT_TRUE(tasks->ObjectiveOneisComplete);
  EXPECT_TRUE(tasks->ObjectiveThreeisComplete);

  ASSERT_TRUE(click(w, "Buttons/Play"));
  // One start came from PlayOnAwake and one from the click, whose argument reaches PlaySound as
  // text where the other buttons pass numbers.
  EXPECT_EQ(audio->play_count("theme.wav"), 2);
  // The log is never cleared in this test, so this covers the build, the first frame and the
  // clicks. A cue name that was not found would leave its warning here.
  EXPECT_TRUE(h.log().lines().empty());
}

// The completion panel pays BonusAmount[0..2] for the three stars: a holder with fewer amounts is
// an authoring slip, reported where it is rather than paying nothing at the mission's end.
TEST(CoreContent, AnObjectiveHolderNeedsThreeStarBonuses) {
  const struct {
    // Begins with its own comma because it is pasted straight after the type, so leaving it empty
    // still gives well-formed text.
    const char* bonus;  // the authored field, or empty when left out
    const char* error;
  } cases[] = {
      {R"(, "BonusAmount": [100, 200])", "needs at least 3 elements, has 2"},
      {"", "needs at least 3 elements, has 0"},
  };
  for (const auto& c : cases) {
    // Traced by the expected error, since the field text of the second case is empty and would not
    // identify it.
    SCOPED_TRACE(c.error);
    // The tail closes, in order, the component, its list, the object, the object list and the
    // root. A new field in the frame text must keep that nesting, or the test would meet a syntax
    // error instead of the one about the amounts.
    const std::string text = std::string(R"({"objects": [{"name": "Tasks", "components": [)") +
                             R"({"type": "TaskManager")" + c.bonus + "}]}]}";
    std::vector<sky::ContentError> errors;
    // No world is passed in, so the slip is reported from the text alone, before a mission is
    // built or a frame runs.
    EXPECT_FALSE(prepare(text, errors));
    const std::string all = sky::join_errors(errors);
    // Field and type are looked for separately from the count, so the text between them is free to
    // change. A field left out is reported like an empty list, with 0 elements.
    EXPECT_NE(all.find("'BonusAmount' of TaskManager"), std::string::npos) << all;
    EXPECT_NE(all.find(c.error), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace skylance
