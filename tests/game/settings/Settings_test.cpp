// The settings panel (volume, quality, resolution choice, about panel) and the appliers of the
// saved resolution and of the target frame rate.

#include "game/settings/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/platform/headless_services.h"
#include "engine/testing/harness.h"
#include "engine/ui/dropdown.h"
#include "game/core/PrefKeys.h"
#include "game/settings/Resolution.h"
#include "game/settings/framerate.h"

namespace skylance {
namespace {

// Wires the panel to its mixer, drop-down and about panel and fills both lists with four sizes,
// but runs no frame. A test can therefore still change the count, the options or the store before
// the first frame, in which the drop-down is filled.
struct SettingsScene {
  SettingsScene() : services(sky::provide_headless_services(h.world())) {
    mixer = &h.create("Mixer").add<sky::AudioMixer>();
    list = &h.create("Resolutions").add<sky::Dropdown>();
    about = &h.create("About");
    settings = &h.create("Settings").add<Settings>();
    settings->audioMixer = mixer->ref_as<sky::AudioMixer>();
    settings->resolutionDropdown = list->ref_as<sky::Dropdown>();
    settings->aboutpanel = about->ref();
    settings->screenWidth = {960, 1280, 1920, 2560};
    settings->screenHeight = {540, 720, 1080, 1440};
    settings->resolutionCount = 4;
  }
  const std::vector<std::string>& calls() const { return services.display.calls(); }

  // Has to stay above services: members are built in the order they are declared, and services is
  // made from h.world().
  sky::Harness h;
  sky::HeadlessServices services;
  sky::AudioMixer* mixer = nullptr;
  sky::Dropdown* list = nullptr;
  sky::Object* about = nullptr;
  Settings* settings = nullptr;
};

TEST(Settings, TheDropDownOffersTheCountedResolutionsAsWidthXHeight) {
  SettingsScene s;
  // An entry from before the first frame has to vanish, which shows that the options are replaced
  // and not appended to.
  s.list->options = {"stale"};
  // One fewer than the four entries in the lists, so 2560X1440 must not be offered: the count
  // decides, not the length of the lists.
  s.settings->resolutionCount = 3;
  write(s.h.world().store(), Keys::resolutionindex(), 2);
  s.h.frames(1);
  EXPECT_EQ(s.list->options, (std::vector<std::string>{"960X540", "1280X720", "1920X1080"}));
  EXPECT_EQ(s.list->value, 0);  // the saved choice is not shown
}

TEST(Settings, AChosenResolutionIsSavedAndAppliedFullScreen) {
  const struct {
    int index;
    const char* applied;
  } cases[] = {{1, "resolution 1280x720 full screen 60 Hz"},
               {3, "resolution 2560x1440 full screen 60 Hz"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    SettingsScene s;
    s.h.frames(1);
    // The index goes into both lists at once: 1 gives 1280 and 720. Only the last display call is
    // compared, so calls made earlier in the first frame would not matter.
    s.settings->ResolutionSettings(c.index);
    EXPECT_EQ(read(s.h.world().store(), Keys::resolutionindex()), c.index);
    ASSERT_FALSE(s.calls().empty());
    EXPECT_EQ(s.calls().back(), c.applied);
  }
}

TEST(Settings, AnIndexOutsideTheListsChangesNothing) {
  // The nearest wrong values on both sides: the four entries have indices 0 to 3. The store holds
  // 1 beforehand, so writing either index would be noticed.
  for (int index : {4, -1}) {
    SCOPED_TRACE(index);
    SettingsScene s;
    write(s.h.world().store(), Keys::resolutionindex(), 1);
    s.h.frames(1);
    s.settings->ResolutionSettings(index);
    EXPECT_EQ(read(s.h.world().store(), Keys::resolutionindex()), 1);
    EXPECT_TRUE(s.calls().empty());
    EXPECT_TRUE(s.h.log().contains(
        sky::LogLevel::warning, "Settings on 'Settings': no resolution " + std::to_string(index) +
                                    " in the lists; nothing changed"));
  }
}

TEST(Settings, VolumeQualityAndTheAboutPanel) {
  SettingsScene s;
  s.h.frames(1);
  s.settings->setvolume(-20.0f);
  // The level reaches the mixer parameter "volume" as it was given, with no conversion.
  EXPECT_EQ(s.services.audio.parameter("volume"), -20.0f);
  s.settings->SetQuality(2);
  EXPECT_EQ(s.services.display.quality_level(), 2);
  s.settings->about();
  EXPECT_TRUE(s.about->active());
  s.settings->backbutton();
  EXPECT_FALSE(s.about->active());
}

TEST(Resolution, TheSavedChoiceIsAppliedWindowedAtSixtyHertz) {
  const struct {
    int saved;
    std::vector<std::string> calls;
  } cases[] = {
      {0, {"resolution 960x540 windowed 60 Hz"}},
      {1, {"resolution 1280x720 windowed 60 Hz"}},
      {2, {"resolution 1920x1080 windowed 60 Hz"}},
      {3, {}},  // saved by the settings screen, applied by nobody
      {-1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    sky::Harness h;
    auto services = sky::provide_headless_services(h.world());
    // For the choice 0 nothing is written, so that case runs with the key absent and expects
    // 960x540 all the same: an absent key counts as choice 0. The value -1 is not zero and is
    // written.
    if (c.saved) write(h.world().store(), Keys::resolutionindex(), c.saved);
    auto& r = h.create("Screen").add<Resolution>();
    r.width = {960, 1280, 1920, 2560};
    r.height = {540, 720, 1080, 1440};
    h.frames(1);
    // The whole list of calls is compared, so a valid choice has to be applied exactly once and
    // the choices 3 and -1 must not touch the display at all.
    EXPECT_EQ(services.display.calls(), c.calls);
  }
}

TEST(framerate, SetsTheTargetFrameRateAtCreation) {
  sky::Harness h;
  auto services = sky::provide_headless_services(h.world());
  // FrameRate is left alone here, so the 60 expected below is the component's default.
  h.create("Rate").add<framerate>();
  h.frames(1);
  EXPECT_EQ(services.display.target_frame_rate(), 60);
  EXPECT_EQ(services.display.calls(), (std::vector<std::string>{"frame rate 60"}));
}

}  // namespace
}  // namespace skylance
