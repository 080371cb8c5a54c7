// The window's adverts end when the headless service ends the same advert, so a recorded
// session replays to the same frame: finished after the length, skipped at the half-way mark,
// refused at the next tick.

#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/simulated_ad_service.h"
#include "engine/world/world.h"
#include "host/window_adverts.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Delivery {
  int frame = -1;
  std::optional<sky::AdResult> outcome;
};

// Ticks a world with the window's service, shows an advert at frame `show_at`, and returns when
// and how it ended. `during` runs each frame while it shows (to press skip).
template <class During>
Delivery show_and_wait(int show_at, bool initialise, During during) {
  sky::World world;
  sky::AdSettings settings;
  settings.length = 3.0f;
  settings.ready_delay = 0.5f;
  skylance_host::WindowAdverts service(world, settings);
  if (initialise) service.initialize("game", false);
  Delivery d;
  int frame = 0;
  for (; frame < 600 && !d.outcome; ++frame) {
    if (frame == show_at)
      service.show("rewardedVideo", [&d, &frame](sky::AdResult r) {
        d.outcome = r;
        d.frame = frame;
      });
    if (frame > show_at) during(service, frame);
    world.tick(kFrame);
  }
  return d;
}

TEST(WindowAdverts, EndOnTheFrameTheHeadlessServiceEnds) {
  struct Case {
    const char* what;
    bool initialise;
    int skip_at;  // frame of the skip press; -1 for none
    sky::AdResult headless;
  };
  const Case cases[] = {
      {"watched to the end", true, -1, sky::AdResult::finished},
      {"skipped early", true, 50, sky::AdResult::skipped},
      {"skipped just before half-way", true, 88, sky::AdResult::skipped},
      {"shown before it is ready", false, -1, sky::AdResult::failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Delivery window = show_and_wait(40, c.initialise, [&](auto& s, int frame) {
      if (frame == c.skip_at) s.skip();
    });
    // The headless service told the same outcome by a script, as a replay tells it.
    sky::AdSettings settings;
    settings.length = 3.0f;
    const Delivery expected = [&] {
      sky::World w;
      sky::SimulatedAdService s(w, settings);
      if (c.initialise) s.initialize("game", false);
      s.script_outcomes({c.headless});
      Delivery d;
      for (int frame = 0; frame < 600 && !d.outcome; ++frame) {
        if (frame == 40)
          s.show("rewardedVideo", [&d, &frame](sky::AdResult r) {
            d.outcome = r;
            d.frame = frame;
          });
        w.tick(kFrame);
      }
      return d;
    }();
    ASSERT_TRUE(window.outcome && expected.outcome);
    EXPECT_EQ(*window.outcome, c.headless);
    EXPECT_EQ(*window.outcome, *expected.outcome);
    EXPECT_EQ(window.frame, expected.frame);
  }
}

TEST(WindowAdverts, SkipIsOfferedOnlyInTheFirstHalf) {
  sky::World world;
  sky::AdSettings settings;
  settings.length = 2.0f;
  settings.ready_delay = 0.0f;
  skylance_host::WindowAdverts adverts(world, settings);
  adverts.initialize("game", false);
  world.tick(kFrame);
  ASSERT_TRUE(adverts.is_ready("rewardedVideo"));
  adverts.show("rewardedVideo", [](sky::AdResult) {});
  EXPECT_TRUE(adverts.showing());
  EXPECT_TRUE(adverts.can_skip());
  EXPECT_FALSE(adverts.is_ready("rewardedVideo")) << "nothing is ready while one shows";
  for (int i = 0; i < 61; ++i) world.tick(kFrame);
  EXPECT_FALSE(adverts.can_skip());
  adverts.skip();
  EXPECT_FALSE(adverts.skipping()) << "a press past half-way changes nothing";
  EXPECT_NEAR(adverts.seconds_left(), 1.0 - kFrame, 0.02);
}

}  // namespace
