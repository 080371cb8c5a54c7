// The settings screen as content authors write it: the panel with its mixer, drop-down and lists,
// the appliers, the reset control, the drop-down bound to the resolution choice, and the checks
// on the authored lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../content_fixture.h"
#include "engine/platform/headless_services.h"
#include "engine/testing/harness.h"
#include "engine/ui/dropdown.h"
#include "game/core/PrefKeys.h"

namespace skylance {
namespace {

using content_test::content_names;

// The drop-down's entry names no argument, so the chosen index is what reaches ResolutionSettings,
// while the button's entries carry fixed arguments. Settings and Resolution sit on one object, and
// each entry names the component it means. About starts inactive, so finding it active later shows
// that the button opened it.
constexpr const char* kSettings = R"({
  "objects": [
    {"name": "Mixer", "components": [{"type": "AudioMixer"}]},
    {"name": "About", "active": false},
    {"name": "Resolutions", "components": [
      {"type": "RectTransform", "size": [400, 60]},
      {"type": "Dropdown", "on_value_changed": [
        {"target": "/Settings", "component": "Settings", "operation": "ResolutionSettings"}]}]},
    {"name": "Settings", "components": [
      {"type": "Settings", "audioMixer": "/Mixer", "aboutpanel": "/About",
       "resolutionDropdown": "/Resolutions", "resolutionCount": 3,
       "screenWidth": [960, 1280, 1920], "screenHeight": [540, 720, 1080]},
      {"type": "Resolution", "width": [960, 1280, 1920], "height": [540, 720, 1080]},
      {"type": "framerate", "FrameRate": 30},
      {"type": "resetGame"}]},
    {"name": "Volume", "components": [{"type": "Button", "on_click": [
      {"target": "/Settings", "component": "Settings", "operation": "setvolume",
       "argument": -20},
      {"target": "/Settings", "component": "Settings", "operation": "SetQuality", "argument": 1},
      {"target": "/Settings", "component": "Settings", "operation": "about"}]}]}
  ]})";

TEST(SettingsContent, AnAuthoredSettingsScreenLoadsAndApplies) {
  sky::Harness h;
  sky::World& w = h.world();
  auto services = sky::provide_headless_services(w);
  // Stored before the scene is built and its first frame runs, so that Resolution finds the choice
  // 2 and applies 1920x1080.
  write(w.store(), Keys::resolutionindex(), 2);
  ASSERT_TRUE(content_test::build(kSettings, w));
  h.frames(1);

  auto* list = w.find("Resolutions")->get<sky::Dropdown>();
  EXPECT_EQ(list->options, (std::vector<std::string>{"960X540", "1280X720", "1920X1080"}));
  // Selecting runs the bound operation at once: without another frame, the store already holds 1
  // in place of 2.
  ASSERT_TRUE(list->select(1));  // the player picks the second entry
  EXPECT_EQ(read(w.store(), Keys::resolutionindex()), 1);
  // The order counts: the authored 30 replaces the default frame rate first, then the saved choice
  // is applied windowed, and last the player's pick full screen.
  EXPECT_EQ(services.display.calls(),
            (std::vector<std::string>{"frame rate 30", "resolution 1920x1080 windowed 60 Hz",
                                      "resolution 1280x720 full screen 60 Hz"}));

  // One click runs all three entries of the button, which the volume, the quality level and the
  // panel below each confirm.
  ASSERT_TRUE(content_test::click(w, "Volume"));
  EXPECT_EQ(services.audio.parameter("volume"), -20.0f);
  EXPECT_EQ(services.display.quality_level(), 1);
  EXPECT_TRUE(w.find("About")->active());
}

// The count of Settings is limited by the shorter list: with 4 widths and 3 heights the limit is
// 3, so a count of 4 is refused. With no lists it is 0, and -1 lies below the range. Resolution
// needs 3 entries in both its lists; the last case gives enough widths, so the missing heights are
// what gets reported.
TEST(SettingsContent, ResolutionListsShorterThanTheirUseAreRejectedAtLoad) {
  const struct {
    const char* component;
    const char* error;
  } cases[] = {
      {R"({"type": "Settings", "resolutionCount": 4, "screenWidth": [960, 1280, 1920, 2560],
           "screenHeight": [540, 720, 1080]})",
       "object '/Thing': field 'resolutionCount' of Settings must be between 0 and 3, the entries "
       "of screenWidth (4) and screenHeight (3)"},
      {R"({"type": "Settings", "resolutionCount": -1})",
       "object '/Thing': field 'resolutionCount' of Settings must be between 0 and 0"},
      {R"({"type": "Resolution", "width": [960, 1280], "height": [540, 720, 1080]})",
       "object '/Thing': field 'width' of Resolution must hold 3 entries, has 2"},
      {R"({"type": "Resolution", "width": [960, 1280, 1920]})",
       "object '/Thing': field 'height' of Resolution must hold 3 entries, has 0"},
  };
  for (const auto& c : cases) content_test::expect_rejected(c.component, c.error);
}

// Content refers to fields and operations by these strings, so renaming one breaks authored
// scenes. Fields come first, then operations with their argument type in brackets: setvolume takes
// a real, SetQuality an integer, about nothing. The lists are compared entry by entry, so an
// added, missing or reordered name fails as well.
TEST(SettingsContent, EverySettingsTypeIsRegisteredWithItsContentNames) {
  const struct {
    const char* type;
    std::vector<std::string> names;
  } cases[] = {
      {"Settings",
       {"audioMixer", "aboutpanel", "resolutionDropdown", "resolutionCount", "screenWidth",
        "screenHeight", "setvolume(real)", "SetQuality(integer)", "ResolutionSettings(integer)",
        "about(none)", "backbutton(none)"}},
      {"Resolution", {"width", "height", "SetResolution(integer)"}},
      {"framerate", {"FrameRate"}},
      {"resetGame", {"reset(none)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(content_names(c.type), c.names);
  }
}

}  // namespace
}  // namespace skylance
