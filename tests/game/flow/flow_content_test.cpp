// The menus and story as content authors write them: every field under its content name, button
// bindings to every operation, and the empty dialogue that content may not hold.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../content_fixture.h"
#include "engine/content/loader.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "game/flow/DialogueManager.h"
#include "game/flow/MissionLogManager.h"
#include "game/flow/onbuttonload.h"
#include "game/flow/pausemenu.h"

namespace skylance {
namespace {

// Holds one JSON scene with the menu, pause, loading, dialogue, cutscene and tutorial components,
// and loads it as a content author's file would be loaded. Fields refer to other objects by
// absolute path, and a path may name an object written further down, as Story's SkipButton does.
// Buttons carry lists of target, component and operation, so a click in the first test travels
// from the button through the named binding to the component's method. The Leave, Load, Retry and
// Quit buttons are loaded with the rest but not clicked. The second test edits a copy of the same
// text, so the spelling of the Sentence list matters to it too.
constexpr const char* kMenu = R"({
  "objects": [
    {"name": "Home"}, {"name": "Play"}, {"name": "Settings"}, {"name": "Ships"},
    {"name": "NotEnough"},
    {"name": "Menu", "components": [{"type": "MainMenu", "Mainmenu": "/Home", "PlayMenu": "/Play",
      "SettingsMenu": "/Settings", "ShipMenu": "/Ships", "notEnoughCoins": "/NotEnough"}]},
    {"name": "Modes"}, {"name": "Missions"}, {"name": "Survival"}, {"name": "Boss"},
    {"name": "PlayPanels", "components": [{"type": "PlayMenu", "GameplayPanel": "/Modes",
      "CampaignTrials": "/Missions", "SurvivalPanel": "/Survival", "ZombiePanel": "/Boss"}]},
    {"name": "Loading", "active": false, "children": [
      {"name": "Frame"}, {"name": "Bar", "components": [{"type": "Image"}]},
      {"name": "Touch"}, {"name": "Clip"}]},
    {"name": "Notice"},
    {"name": "Mission1", "components": [{"type": "onbuttonload", "loadingscreen": "/Loading",
      "LoadingBar": "/Loading/Bar", "notificationbar": "/Notice", "loadingBarPad": "/Loading/Frame",
      "TouchToStart": "/Loading/Touch", "StoryClip": "/Loading/Clip", "Survival": false}]},
    {"name": "PausePanel"},
    {"name": "Pause", "components": [{"type": "pausemenu", "loadingscreen": "/Loading",
      "LoadingBarPad": "/Loading/Frame", "LoadingBar": "/Loading/Bar",
      "PauseMenuUI": "/PausePanel"}]},
    {"name": "Text", "components": [{"type": "RichLabel"}]},
    {"name": "Continue"},
    {"name": "Story", "components": [{"type": "DialogueManager", "Dialogue": "/Text",
      "Sentence": ["One.", "Two."], "SkipButton": "/Buttons/Skip", "ContinueButton": "/Continue"}]},
    {"name": "LogText", "components": [{"type": "Label"}]},
    {"name": "Briefing", "components": [{"type": "MissionLogManager",
      "missionlog": {"log": "Clear the bay."}, "Logtext": "/LogText"}]},
    {"name": "Intro", "components": [{"type": "TimelinePlayer", "duration": 2}]},
    {"name": "Cut", "components": [{"type": "CutSceneManager", "CanvasDefault": "/Home",
      "CanvasCutscene": "/Intro"}]},
    {"name": "TutorialCanvas"},
    {"name": "Help", "components": [{"type": "Tutorial", "CanvasDefault": "/Home",
      "TutorialCanvas": "/TutorialCanvas"}]},
    {"name": "Cinematic"},
    {"name": "Gate", "components": [{"type": "SphereCollider", "radius": 3},
      {"type": "timelineActivator", "timeline": "/Cinematic"}]},
    {"name": "Buttons", "children": [
      {"name": "Skip", "components": [{"type": "Button"}]},
      {"name": "Main", "components": [{"type": "Button", "on_click": [
        {"target": "/Menu", "component": "MainMenu", "operation": "playMenu"},
        {"target": "/Menu", "component": "MainMenu", "operation": "settingsMenu"},
        {"target": "/Menu", "component": "MainMenu", "operation": "shipmenu"},
        {"target": "/Menu", "component": "MainMenu", "operation": "coinShop"},
        {"target": "/Menu", "component": "MainMenu", "operation": "gemShop"},
        {"target": "/Menu", "component": "MainMenu", "operation": "backbutton"}]}]},
      {"name": "Modes", "components": [{"type": "Button", "on_click": [
        {"target": "/PlayPanels", "component": "PlayMenu", "operation": "survival"},
        {"target": "/PlayPanels", "component": "PlayMenu", "operation": "zombies"},
        {"target": "/PlayPanels", "component": "PlayMenu", "operation": "back"},
        {"target": "/PlayPanels", "component": "PlayMenu", "operation": "campaign"}]}]},
      {"name": "Story", "components": [{"type": "Button", "on_click": [
        {"target": "/Story", "component": "DialogueManager", "operation": "Countinue"},
        {"target": "/Help", "component": "Tutorial", "operation": "ok"}]}]},
      {"name": "Pause", "components": [{"type": "Button", "on_click": [
        {"target": "/Pause", "component": "pausemenu", "operation": "Paused"}]}]},
      {"name": "Resume", "components": [{"type": "Button", "on_click": [
        {"target": "/Pause", "component": "pausemenu", "operation": "Resume"}]}]},
      {"name": "Leave", "components": [{"type": "Button", "on_click": [
        {"target": "/Pause", "component": "pausemenu", "operation": "MainMenu", "argument": 0},
        {"target": "/Pause", "component": "pausemenu", "operation": "NextLevel"},
        {"target": "/Pause", "component": "pausemenu", "operation": "QuitGame"}]}]},
      {"name": "Load", "components": [{"type": "Button", "on_click": [
        {"target": "/Mission1", "component": "onbuttonload", "operation": "LoadSceneOnClick",
         "argument": 1},
        {"target": "/Mission1", "component": "onbuttonload", "operation": "SceneActivator"}]}]},
      {"name": "Retry", "components": [{"type": "RestartButton"}, {"type": "Button", "on_click": [
        {"target": "/Buttons/Retry", "component": "RestartButton",
         "operation": "LoadSceneOnClick", "argument": 1}]}]},
      {"name": "Quit", "components": [{"type": "exit"}, {"type": "Button", "on_click": [
        {"target": "/Buttons/Quit", "component": "exit", "operation": "ExitOnClick"}]}]}]}
  ]})";

using content_test::prepare;

// Builds the scene once and clicks its way through it in a single world, so each check sees the
// state that earlier clicks left behind. The order of the clicks is therefore part of the test.
TEST(FlowContent, EveryMenuAndStoryTypeLoadsWithItsContentNames) {
  sky::Harness h;
  sky::World& w = h.world();
  // A misspelt type, field or operation name has to stop the test here, because the lines below
  // use the results of find() and get() without checking them.
  ASSERT_TRUE(content_test::build(kMenu, w));
  h.frames(1);

  EXPECT_EQ(w.find("Story")->get<DialogueManager>()->Sentence.size(), 2u);
  EXPECT_EQ(w.find("Briefing")->get<MissionLogManager>()->missionlog.log, "Clear the bay.");
  // The content does not write Cinematic or PausePanel as inactive, unlike Loading. They are off
  // because the components that refer to them, timelineActivator on Gate and pausemenu on Pause,
  // have hidden them by now.
  EXPECT_FALSE(w.find("Cinematic")->active_self()) << "the timeline waits for the ship";
  EXPECT_FALSE(w.find("PausePanel")->active_self());

  // Returns what click() reports, and the callers assert it, so a button that refuses the click
  // fails at once. Paths here have no leading slash, unlike those in the content. The path must
  // name an object with a Button.
  auto click = [&](const char* path) { return w.find(path)->get<sky::Button>()->click(); };
  // One click runs all six bindings of this button. The list ends with backbutton, which leaves
  // Home showing. The two shop operations before it hide NotEnough, and going back does not show
  // it again.
  ASSERT_TRUE(click("Buttons/Main"));
  EXPECT_TRUE(w.find("Home")->active_self());
  EXPECT_FALSE(w.find("NotEnough")->active_self());
  // The bindings go through survival, zombies and back before campaign, so the Missions panel is
  // the one left open. With another operation at the end of the list, this expectation would have
  // to change.
  ASSERT_TRUE(click("Buttons/Modes"));
  EXPECT_TRUE(w.find("Missions")->active_self());
  ASSERT_TRUE(click("Buttons/Pause"));
  // GameIsPaused is a static member, shared by the whole process, while the time scale belongs to
  // this world. The pause has to set both.
  EXPECT_TRUE(pausemenu::GameIsPaused);
  EXPECT_EQ(w.time().time_scale, 0.0f);
  ASSERT_TRUE(click("Buttons/Resume"));
  EXPECT_EQ(w.time().time_scale, 1.0f);
  // Runs the dialogue's Countinue and then the tutorial's ok. Home is checked because the content
  // names it as the tutorial's CanvasDefault.
  ASSERT_TRUE(click("Buttons/Story"));
  EXPECT_TRUE(w.find("Home")->active_self()) << "the tutorial's ok shows the menu";
}

// Starts from the valid scene and empties one list, so the error can come from nothing but that
// change.
TEST(FlowContent, ADialogueWithoutSentencesIsRejected) {
  std::string text = kMenu;
  // 16 is the length of the list as written in kMenu, brackets, quotes and the space included. If
  // the sentences there change, change the searched text and this number with them. When the text
  // is not found, replace() throws std::out_of_range.
  text.replace(text.find(R"(["One.", "Two."])"), 16, "[]");
  std::vector<sky::ContentError> errors;
  EXPECT_FALSE(prepare(text, errors));
  // Exactly one error means the rest of the scene is still accepted. The assertion also guards
  // errors[0], which does not exist when the list is empty.
  ASSERT_EQ(errors.size(), 1u) << sky::join_errors(errors);
  EXPECT_NE(errors[0].message.find("field 'Sentence' of DialogueManager needs at least 1 element"),
            std::string::npos)
      << errors[0].text();
}

}  // namespace
}  // namespace skylance
