// Story presentation: typed dialogue and its continue and skip buttons, the typed mission log with
// its sound, the first-launch intro, the timeline trigger and the tutorial.

#include <gtest/gtest.h>

#include "../core/cue_player.h"
#include "engine/fx/timeline_player.h"
#include "engine/physics/collider.h"
#include "engine/platform/headless_services.h"
#include "engine/testing/harness.h"
#include "game/core/PrefKeys.h"
#include "game/flow/CutSceneManager.h"
#include "game/flow/DialogueManager.h"
#include "game/flow/MissionLogManager.h"
#include "game/flow/Tutorial.h"
#include "game/flow/timelineActivator.h"

namespace skylance {
namespace {

// The skip button's click is recorded by a listener.
struct Dialogue {
  explicit Dialogue(std::vector<std::string> sentences) {
    label = &h.create("Text").add<sky::RichLabel>();
    skip = &h.create("Skip").add<sky::Button>();
    // The listener captures this, so a Dialogue must stay where it was constructed and not be
    // copied or moved.
    skip->listeners.add([this] { ++skipped; });
    dialogue = &h.create("Dialogue").add<DialogueManager>();
    dialogue->Dialogue = label->ref_as<sky::RichLabel>();
    // The sentences must be in place before the first frame, because typing starts in it.
    dialogue->Sentence = std::move(sentences);
    dialogue->SkipButton = skip->ref_as<sky::Button>();
    dialogue->ContinueButton = h.create("Continue").ref();
  }
  bool continue_shown() { return dialogue->ContinueButton->active_self(); }

  sky::Harness h;
  sky::RichLabel* label = nullptr;
  sky::Button* skip = nullptr;
  DialogueManager* dialogue = nullptr;
  int skipped = 0;
};

TEST(DialogueManager, TypesOneCharacterEveryFortiethOfASecond) {
  const std::string forty(40, 'x');
  Dialogue d({forty, "Été"});
  d.h.frames(1);
  EXPECT_EQ(d.label->text, "x");
  EXPECT_FALSE(d.continue_shown());
  // The first character appears at once and the other 39 need 39 / 40 = 0.975 s. At 0.9 s the
  // sentence is therefore still incomplete, and the next 0.1 s completes it.
  d.h.seconds(0.9f);
  EXPECT_LT(d.label->text.size(), 40u);
  EXPECT_FALSE(d.continue_shown());
  d.h.seconds(0.1f);
  EXPECT_EQ(d.label->text, forty);
  // The button may follow the last character by a frame, so one more is stepped before looking for
  // it.
  d.h.frames(1);
  EXPECT_TRUE(d.continue_shown());

  // Multi-byte characters are typed whole: "É" then "t" then "é".
  d.dialogue->Countinue();
  // Countinue clears the old sentence and types the first character within the call, with no frame
  // in between. The two bytes are the UTF-8 form of É; typing byte by byte would show only the
  // first.
  EXPECT_EQ(d.label->text, "\xC3\x89");
  d.h.frames(2);
  // The hex escape ends before t, which is no hex digit, so this is É followed by a plain t. Two
  // frames are long enough for one more character but not for two.
  EXPECT_EQ(d.label->text, "\xC3\x89t");
  d.h.frames(2);
  EXPECT_EQ(d.label->text, "Été");
  // Moving on to another sentence must not count as skipping the dialogue.
  EXPECT_EQ(d.skipped, 0);
}

TEST(DialogueManager, ContinueAfterTheLastSentenceRunsTheSkipButton) {
  Dialogue d({"Hi"});
  d.h.seconds(0.2f);
  ASSERT_TRUE(d.continue_shown());
  d.dialogue->Countinue();
  EXPECT_EQ(d.skipped, 1);
  // The finished text stays on the label, as there is no sentence to replace it.
  EXPECT_EQ(d.label->text, "Hi");
}

TEST(DialogueManager, AnEmptySentenceIsCompleteAtOnce) {
  Dialogue d({"", "Next"});
  d.h.frames(1);
  // No character ever arrives to complete an empty sentence, so completion has to be noticed
  // without one.
  EXPECT_TRUE(d.continue_shown());
}

TEST(DialogueManager, ContinuingEarlyStopsTheSentenceStillTyping) {
  Dialogue d({"Long sentence", "B"});
  d.h.frames(2);
  d.dialogue->Countinue();
  // The first sentence has 13 characters and would need about 0.3 s. If its typing were still
  // running, the extra characters would have landed behind the B by now.
  d.h.seconds(1.0f);
  EXPECT_EQ(d.label->text, "B");
}

TEST(MissionLogManager, TypesTheBriefingAfterTheLabelsTextWithASoundPerCharacter) {
  sky::Harness h;
  cue_test::CuePlayer cues(h.world(), {"TypeSound"});
  auto& label = h.create("Log").add<sky::Label>();
  // The log is appended, so this prefix must survive and counts as 5 characters in the sizes
  // below.
  label.text = "LOG: ";
  auto& log = h.create("MissionLog").add<MissionLogManager>();
  log.missionlog.log = std::string(40, 'a');
  log.Logtext = label.ref_as<sky::Label>();
  h.seconds(1.0f);
  EXPECT_EQ(label.text.size(), 5u + 21u);  // the first at once, then one every 0.05 s
  // The 40th character is due after 39 * 0.05 = 1.95 s, just inside the two seconds.
  h.seconds(1.0f);
  EXPECT_EQ(label.text, "LOG: " + std::string(40, 'a'));
  EXPECT_EQ(cues.plays("TypeSound"), 40);
}

struct Intro {
  explicit Intro(int first_time) {
    services = std::make_unique<sky::HeadlessServices>(sky::provide_headless_services(h.world()));
    // For 0 the key is left unwritten, so the manager meets a store that has never seen a launch.
    // It has to be written before the manager starts and reads it.
    if (first_time) write(h.world().store(), Keys::FirstTime(), first_time);
    menu = h.create("CanvasDefault").ref();
    sky::Object& cut = h.create("CanvasCutscene");
    cut.set_active(false);
    intro = &cut.add<sky::TimelinePlayer>();
    intro->duration = 3.0f;
    // Both canvases are assigned inside the build bracket, so they are set by the time the
    // manager's creation hooks run.
    h.world().begin_build();
    auto& manager = h.create("CutScenes").add<CutSceneManager>();
    manager.CanvasDefault = menu;
    manager.CanvasCutscene = cut.ref();
    h.world().end_build();
    cutscene = cut.ref();
    h.frames(1);  // creation hooks of a build outside a tick run as the next tick begins
  }
  sky::Harness h;
  std::unique_ptr<sky::HeadlessServices> services;
  sky::Ref<sky::Object> menu, cutscene;
  sky::TimelinePlayer* intro = nullptr;
};

TEST(CutSceneManager, TheFirstLaunchPlaysTheIntroFullScreenThenTheMenu) {
  Intro i(0);
  EXPECT_TRUE(i.cutscene->active_self());
  EXPECT_FALSE(i.menu->active_self());
  // The launch is recorded as the intro starts, not when it ends, so an intro that is cut short
  // still counts as seen.
  EXPECT_EQ(read(i.h.world().store(), Keys::FirstTime()), 1);
  const sky::Resolution screen = i.services->display.current_resolution();
  EXPECT_EQ(screen.width, 960);
  EXPECT_EQ(screen.height, 540);
  EXPECT_TRUE(screen.full_screen);

  // The timeline lasts 3 s: at 2.9 s it still covers the menu, and 0.2 s more takes it past the
  // end.
  i.h.seconds(2.9f);
  EXPECT_TRUE(i.cutscene->active_self());
  i.h.seconds(0.2f);
  EXPECT_FALSE(i.cutscene->active_self());
  EXPECT_TRUE(i.menu->active_self());
}

TEST(CutSceneManager, ALaterLaunchShowsTheMenuAtOnce) {
  Intro i(1);
  EXPECT_TRUE(i.menu->active_self());
  EXPECT_FALSE(i.cutscene->active_self());
  // The switch to full screen belongs to the intro path; a later launch leaves the display mode
  // alone.
  EXPECT_FALSE(i.services->display.current_resolution().full_screen);
}

TEST(timelineActivator, OnlyThePlayersHullStartsTheTimeline) {
  // PlayerShot begins with the hull's tag, so a prefix comparison would wrongly let it through.
  for (const char* tag : {"Enemy", "PlayerShot", "Player"}) {
    SCOPED_TRACE(tag);
    sky::Harness h;
    sky::Object& clip = h.create("Timeline");
    auto& player = clip.add<sky::TimelinePlayer>();
    sky::Object& trigger = h.create("Trigger");
    auto& sphere = trigger.add<sky::SphereCollider>();
    sphere.radius = 2.0f;
    sphere.is_trigger = true;
    trigger.add<timelineActivator>().timeline = clip.ref();
    h.frames(1);
    // The clip was created active, so it is the activator that hides it when it starts.
    EXPECT_FALSE(clip.active_self());

    sky::Object& body = h.create("Body");
    body.set_tag(tag);
    // The radii add up to 3, so at distance 10 the body is clear of the trigger. Moving it to the
    // origin later produces a fresh contact.
    body.set_position({0.0f, 0.0f, 10.0f});
    body.add<sky::SphereCollider>().radius = 1.0f;
    h.frames(2);
    body.set_position({0.0f, 0.0f, 0.0f});
    h.frames(3);
    const bool player_tag = std::string(tag) == "Player";
    EXPECT_EQ(clip.active_self(), player_tag);
    EXPECT_EQ(player.is_playing(), player_tag);
  }
}

TEST(Tutorial, CoversTheMenuUntilConfirmed) {
  sky::Harness h;
  sky::Object& menu = h.create("CanvasDefault");
  sky::Object& tutorial = h.create("TutorialCanvas");
  // The starting state is the reverse of the expected one, so both canvases have to be switched by
  // Tutorial.
  tutorial.set_active(false);
  h.world().begin_build();
  auto& t = h.create("Tutorial").add<Tutorial>();
  t.CanvasDefault = menu.ref();
  t.TutorialCanvas = tutorial.ref();
  h.world().end_build();
  h.frames(1);
  EXPECT_FALSE(menu.active_self());
  EXPECT_TRUE(tutorial.active_self());
  t.ok();
  EXPECT_TRUE(menu.active_self());
  EXPECT_FALSE(tutorial.active_self());
}

}  // namespace
}  // namespace skylance
