// Simulated rewarded adverts: outcomes delivered on a later tick by the world's pump (never
// inside show, also at time scale 0), readiness after initialisation and after each advert,
// scripted and configured outcomes, repeated initialisation, and the game's identifier from
// the settings file or the environment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/headless_services.h"
#include "engine/services/service_registry.h"
#include "engine/testing/harness.h"

namespace sky {
namespace {

constexpr float kFrame = 0.1f;

struct Ads : ::testing::Test {
  Harness h{{}, kFrame};
  SimulatedAdService& ads = provide(h.world());
  std::vector<std::pair<AdResult, int64_t>> results;  // outcome and the frame it came in

  static SimulatedAdService& provide(World& w) {
    Settings s;
    s.adverts.game_id = "4417";
    s.adverts.ready_delay = 0.5f;
    s.adverts.length = 2.0f;
    return provide_headless_services(w, s).adverts;
  }
  std::function<void(AdResult)> record() {
    return [this](AdResult r) { results.emplace_back(r, h.world().time().frame); };
  }
  int64_t frame() { return h.world().time().frame; }
};

TEST_F(Ads, ReadyAfterTheDelayFromInitialiseAndAgainAfterEachAdvert) {
  EXPECT_FALSE(ads.is_ready("rewardedVideo"));  // not initialised
  ads.initialize("4417", false);
  EXPECT_TRUE(ads.is_initialized());
  h.frames(4);  // 0.4 s
  EXPECT_FALSE(ads.is_ready("rewardedVideo"));
  h.frames(1);
  EXPECT_TRUE(ads.is_ready("rewardedVideo"));

  ads.show("rewardedVideo", record());
  EXPECT_FALSE(ads.is_ready("rewardedVideo"));  // one is showing
  h.frames(20);                                 // its 2 s
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(ads.is_ready("rewardedVideo"));
  h.frames(5);
  EXPECT_TRUE(ads.is_ready("rewardedVideo"));
}

TEST_F(Ads, OutcomesComeLaterFromThePumpNeverInsideShowAndAlsoWhilePaused) {
  struct Case {
    const char* name;
    AdResult outcome;
    int frames_until;  // ticks after the one that showed it
  };
  for (const Case& c : {Case{"finished after the advert's length", AdResult::finished, 20},
                        Case{"skipped half way", AdResult::skipped, 10},
                        Case{"failed at the next tick", AdResult::failed, 1}}) {
    SCOPED_TRACE(c.name);
    Harness hh{{}, kFrame};
    SimulatedAdService& a = provide(hh.world());
    a.initialize("4417", false);
    hh.frames(6);
    hh.world().time().time_scale = 0.0f;  // the game pauses while an advert plays
    a.script_outcomes({c.outcome});
    std::vector<std::pair<AdResult, int64_t>> got;
    const int64_t shown = hh.world().time().frame;
    a.show("rewardedVideo", [&](AdResult r) { got.emplace_back(r, hh.world().time().frame); });
    EXPECT_TRUE(got.empty());  // never inside show
    EXPECT_EQ(a.scripted_left(), 0u);
    hh.frames(c.frames_until - 1);
    EXPECT_TRUE(got.empty());
    hh.frames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, c.outcome);
    EXPECT_EQ(got[0].second, shown + c.frames_until);
    hh.frames(30);
    EXPECT_EQ(got.size(), 1u);  // exactly once
    ASSERT_EQ(a.history().size(), 1u);
    EXPECT_EQ(a.history()[0].outcome, c.outcome);
  }
}

// Shows an advert from its frame hook, as a button's handler in a running game would.
class Offer : public Component {
  SKY_COMPONENT(Offer)
 public:
  bool want = false;
  bool inside_frame = false;
  std::vector<AdResult> got;
  bool called_inside_frame = false;
  void on_frame() override {
    if (!want) return;
    want = false;
    inside_frame = true;
    world().services().find<AdService>()->show("rewardedVideo", [this](AdResult r) {
      called_inside_frame = called_inside_frame || inside_frame;
      got.push_back(r);
    });
    inside_frame = false;
  }
};

TEST_F(Ads, ShownFromAFrameHookTheHandlerRunsBetweenFramesOnALaterTick) {
  ads.initialize("4417", false);
  ads.script_outcomes({AdResult::failed});
  auto& offer = h.create("Shop").add<Offer>();
  h.frames(6);
  offer.want = true;
  h.frames(1);
  EXPECT_TRUE(offer.got.empty());
  h.frames(1);
  EXPECT_EQ(offer.got, std::vector<AdResult>{AdResult::failed});
  EXPECT_FALSE(offer.called_inside_frame);
}

TEST_F(Ads, NotReadyGivesFailedNextTickWithoutTakingAScriptedOutcome) {
  ads.script_outcomes({AdResult::finished});
  ads.show("rewardedVideo", record());  // not initialised
  ads.initialize("4417", false);
  ads.show("rewardedVideo", record());  // initialised, not ready yet
  EXPECT_TRUE(results.empty());
  const int64_t shown = frame();
  h.frames(1);
  ASSERT_EQ(results.size(), 2u);
  for (const auto& [r, f] : results) {
    EXPECT_EQ(r, AdResult::failed);
    EXPECT_EQ(f, shown + 1);
  }
  EXPECT_EQ(ads.scripted_left(), 1u);
  EXPECT_FALSE(ads.is_ready(""));  // no placement name, no advert
}

TEST_F(Ads, AHandlerMayShowTheNextAdvert) {
  ads.initialize("4417", false);
  h.frames(5);
  ads.script_outcomes({AdResult::failed, AdResult::failed});
  std::vector<int64_t> frames;
  std::function<void(AdResult)> again = [&](AdResult) {
    frames.push_back(frame());
    if (frames.size() == 1) ads.show("rewardedVideo", again);  // not ready inside: failed
  };
  ads.show("rewardedVideo", again);
  h.frames(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{6, 7}));
}

TEST_F(Ads, RepeatedInitialiseIsAcceptedAndKeepsTheFirstIdentifier) {
  ads.initialize("4417", false);
  h.frames(3);
  ads.initialize("4417", false);  // the next scene's offer initialises again
  h.frames(2);
  EXPECT_TRUE(ads.is_ready("rewardedVideo"));  // the delay did not start over
  EXPECT_EQ(ads.game_id(), "4417");
  EXPECT_FALSE(h.log().contains(
      LogLevel::warning, "adverts: already initialised for game '4417'; ignoring game '4417'"));
  ads.initialize("9999", false);
  EXPECT_EQ(ads.game_id(), "4417");
  EXPECT_TRUE(h.log().contains(
      LogLevel::warning, "adverts: already initialised for game '4417'; ignoring game '9999'"));

  Harness other{{}, kFrame};
  SimulatedAdService& fresh = provide(other.world());
  fresh.initialize("", false);
  EXPECT_FALSE(fresh.is_initialized());
  EXPECT_TRUE(other.log().contains(
      LogLevel::error, "adverts: initialise without a game id; adverts stay unavailable"));
}

// A service replaced (or a world closed) while an advert is showing takes its pump with it: the
// old advert's outcome never arrives, and the new service delivers its own.
TEST_F(Ads, AReplacedServiceTakesItsPumpAndPendingAdvertWithIt) {
  ads.initialize("4417", false);
  h.frames(5);
  ads.show("rewardedVideo", record());
  ASSERT_TRUE(ads.showing());
  SimulatedAdService& fresh = provide(h.world());
  fresh.initialize("4417", false);
  h.frames(30);
  EXPECT_TRUE(results.empty());
  fresh.show("rewardedVideo", record());
  h.frames(21);
  EXPECT_EQ(results.size(), 1u);

  Harness closing{{}, kFrame};
  SimulatedAdService& last = provide(closing.world());
  last.initialize("4417", false);
  closing.frames(5);
  last.show("rewardedVideo", [](AdResult) { FAIL() << "the world is gone"; });
  EXPECT_TRUE(last.showing());
}

TEST_F(Ads, ANegativeReadyDelayMeansNeverReady) {
  Harness hh{{}, kFrame};
  Settings s;
  s.adverts.ready_delay = -1.0f;
  SimulatedAdService& a = provide_headless_services(hh.world(), s).adverts;
  a.initialize("4417", false);
  hh.frames(100);
  EXPECT_FALSE(a.is_ready("rewardedVideo"));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AdGameId, ComesFromTheSettingsFileAndTheEnvironmentOverridesIt) {
  const auto file = std::filesystem::temp_directory_path() / "skylance_ad_game_id_test.json";
  std::ofstream(file) << R"({"adverts": {"game_id": "from-file"}})";
  struct Case {
    const char* name;
    const char* env;
    const char* expected;
  };
  for (const Case& c : {Case{"the file's", nullptr, "from-file"},
                        Case{"an empty variable is no override", "", "from-file"},
                        Case{"the variable's", "from-env", "from-env"}}) {
    SCOPED_TRACE(c.name);
    ScopedEnv env("SKYLANCE_AD_GAME_ID", c.env);
    Harness h;
    provide_headless_services(h.world(), load_settings(file.string(), h.world().log()));
    EXPECT_EQ(advert_game_id(h.world()), c.expected);
    auto* ads = h.world().services().find<AdService>();
    ads->initialize(advert_game_id(h.world()), false);
    EXPECT_TRUE(h.log().contains(
        LogLevel::info, std::string("adverts: initialised for game '") + c.expected + "'"));
  }
  std::filesystem::remove(file);

  ScopedEnv env("SKYLANCE_AD_GAME_ID", nullptr);
  Harness bare;  // no services at all
  EXPECT_EQ(advert_game_id(bare.world()), "");
  ScopedEnv set("SKYLANCE_AD_GAME_ID", "env-only");
  EXPECT_EQ(advert_game_id(bare.world()), "env-only");
}

TEST(AdGameId, TheShippedSettingsNameTheGame) {
  ScopedEnv env("SKYLANCE_AD_GAME_ID", nullptr);
  Harness h;
  provide_headless_services(h.world(),
                            load_settings(SKYLANCE_CONTENT_DIR "/settings.json", h.world().log()));
  EXPECT_TRUE(h.log().lines().empty());
  EXPECT_FALSE(advert_game_id(h.world()).empty());
}

}  // namespace
}  // namespace sky
