// The headless display: modes offered smallest first, setting a resolution, quality levels
// clamped, target frame rate, quit recorded; all reached through the world's services.

#include <gtest/gtest.h>

#include "engine/platform/headless_services.h"
#include "engine/testing/harness.h"

namespace sky {
namespace {

// Provides a headless display with three modes and three quality levels to a harness world, then
// checks its state, its log messages and the calls it recorded. The display member is set up from
// h's world, so h has to be declared before it. Each test gets its own display, which makes the
// recorded calls start empty.
struct DisplayTest : ::testing::Test {
  Harness h;
  HeadlessDisplay& display = provide(h.world());

  static HeadlessDisplay& provide(World& w) {
    Settings s;
    // Listed out of order, so that the sorting by size is visible.
    s.display.resolutions = {
        {1920, 1080, false, 60}, {960, 540, false, 60}, {1280, 720, false, 60}};
    s.display.quality_levels = {"Low", "Medium", "High"};
    s.display.quality_level = 1;
    return provide_headless_services(w, s).display;
  }
};

TEST_F(DisplayTest, OffersModesSmallestFirstAndSetsTheChosenOne) {
  Display& d = *h.world().services().find<Display>();
  // The service found under the Display interface is the very object the fixture holds, so calls
  // made through d show up in display.calls().
  ASSERT_EQ(&d, &display);
  const auto modes = d.resolutions();
  ASSERT_EQ(modes.size(), 3u);
  EXPECT_EQ(modes[0].width, 960);
  EXPECT_EQ(modes[1].width, 1280);
  EXPECT_EQ(modes[2].width, 1920);

  d.set_resolution(1280, 720, true, 0);  // 0 keeps the screen's rate
  EXPECT_EQ(d.current_resolution(), (Resolution{1280, 720, true, 60}));
  d.set_resolution(960, 540, false, 75);
  EXPECT_EQ(d.current_resolution(), (Resolution{960, 540, false, 75}));
  d.set_resolution(0, 540, true, 60);  // refused, the mode stays
  EXPECT_EQ(d.current_resolution(), (Resolution{960, 540, false, 75}));
  EXPECT_TRUE(h.log().contains(LogLevel::error, "display: cannot set a resolution of 0x540"));
  // Three modes were set but two are recorded: the refused one leaves only its error in the log.
  EXPECT_EQ(display.calls(), (std::vector<std::string>{"resolution 1280x720 full screen 60 Hz",
                                                       "resolution 960x540 windowed 75 Hz"}));
}

TEST_F(DisplayTest, QualityLevelsAreClampedAndFrameRateAndQuitAreRecorded) {
  Display& d = display;
  EXPECT_EQ(d.quality_names().size(), 3u);
  EXPECT_EQ(d.quality_level(), 1);
  d.set_quality_level(2);
  EXPECT_EQ(d.quality_level(), 2);
  d.set_quality_level(7);
  EXPECT_EQ(d.quality_level(), 2);
  EXPECT_TRUE(h.log().contains(LogLevel::warning,
                               "display: quality level 7 is out of range 0..2; using 2"));
  d.set_quality_level(-1);
  EXPECT_EQ(d.quality_level(), 0);

  EXPECT_EQ(d.target_frame_rate(), -1);  // the platform's default
  d.set_target_frame_rate(60);
  EXPECT_EQ(d.target_frame_rate(), 60);
  d.set_target_frame_rate(0);
  EXPECT_EQ(d.target_frame_rate(), -1);

  EXPECT_FALSE(d.quit_requested());
  d.request_quit();
  EXPECT_TRUE(d.quit_requested());
  // The record holds the values after correction: 7 appears as 2, -1 as 0 and the frame rate 0 as
  // -1. Setting level 2 again is recorded too, although nothing changed.
  EXPECT_EQ(display.calls(), (std::vector<std::string>{"quality 2", "quality 2", "quality 0",
                                                       "frame rate 60", "frame rate -1", "quit"}));
}

}  // namespace
}  // namespace sky
