// The mission controller: bests per mode, coins banked at pickup, objective two, the survival
// records and the loss of the ship.

#include "game/core/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>

#include "cue_player.h"
#include "engine/store/pref_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/label.h"

namespace skylance {
namespace {

using Mode = bool GameController::*;

// A mission scene of the smallest kind: the controller with its three labels and failure panel,
// the objective holder, a cue player with the failure cue, and the ship's hull tagged "Player".
class Mission {
 public:
  // `seed` fills the save file and `setup` the controller's authored fields before the first frame;
  // `earlier_seconds` of play (menus, other scenes) pass on the clocks before the scene is built.
  explicit Mission(Mode mode, const std::function<void(sky::PrefStore&)>& seed = {},
                   const std::function<void(GameController&)>& setup = {},
                   float earlier_seconds = 0.0f) {
    sky::World& w = h.world();
    if (earlier_seconds > 0.0f) h.seconds(earlier_seconds);
    cues.emplace(w, std::initializer_list<const char*>{"MissionFailed"});
    if (seed) seed(w.store());

    sky::Object& holder = w.create("TaskManager");
    holder.set_tag("TaskManager");
    tasks = &holder.add<TaskManager>();

    score_label = &w.create("Score").add<sky::Label>();
    sparkz_label = &w.create("Sparkz").add<sky::Label>();
    best_label = &w.create("HighScore").add<sky::Label>();
    panel = w.create("GameOverPanel").ref();

    sky::Object& ctl = w.create("GameController");
    ctl.set_tag("GameController");
    gc = &ctl.add<GameController>();
    (*gc).*mode = true;
    gc->scoreText = score_label->ref_as<sky::Label>();
    gc->SparkzText = sparkz_label->ref_as<sky::Label>();
    gc->HighScoreText = best_label->ref_as<sky::Label>();
    gc->GameOverPanel = panel;
    if (setup) setup(*gc);

    sky::Object& hull = w.create("Ship");
    hull.set_tag("Player");
    ship = hull.ref();

    h.frames(1);
  }

  sky::PrefStore& store() { return h.world().store(); }
  bool has_key(const char* key) {
    auto keys = store().keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }
  int failure_cues() const { return cues->plays("MissionFailed"); }

  sky::Harness h;
  std::optional<cue_test::CuePlayer> cues;  // made once the earlier play has passed
  GameController* gc = nullptr;
  TaskManager* tasks = nullptr;
  sky::Label* score_label = nullptr;
  sky::Label* sparkz_label = nullptr;
  sky::Label* best_label = nullptr;
  sky::Ref<sky::Object> panel;
  sky::Ref<sky::Object> ship;
};

// --- bests, one key per mode -----------------------------------------------------------------

struct ModeCase {
  const char* name;
  Mode flag;
  const char* key;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.name;
}

const ModeCase kModes[] = {
    {"campaign", &GameController::forGame, "HighScore"},
    {"survival", &GameController::forSurvival, "HighScoreSurvival"},
    {"boss", &GameController::forBossMode, "HighScoreBoss"},
};

const char* const kBestKeys[] = {"HighScore", "HighScoreSurvival", "HighScoreBoss"};

class GameControllerBest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(GameControllerBest, WrittenOnlyWhenTheScorePassesIt) {
  Mission m(GetParam().flag, [](sky::PrefStore& s) {
    for (const char* key : kBestKeys) s.set_float(key, 100.0f);
  });
  const char* key = GetParam().key;
  EXPECT_EQ(m.best_label->text, "100");

  m.gc->AddScore(60.0f);
  EXPECT_EQ(m.score_label->text, "60");
  EXPECT_EQ(m.store().get_float(key), 100.0f);

  m.gc->AddScore(40.0f);  // equal to the best
  EXPECT_EQ(m.store().get_float(key), 100.0f);
  EXPECT_EQ(m.best_label->text, "100");

  m.gc->AddScore(1.0f);
  EXPECT_EQ(m.store().get_float(key), 101.0f);
  EXPECT_EQ(m.best_label->text, "101");
  EXPECT_EQ(m.gc->HighScore, 101.0f);

  for (const char* other : kBestKeys) {
    if (std::string_view(other) != key) {
      EXPECT_EQ(m.store().get_float(other), 100.0f) << other;
    }
  }
}

// On a fresh save the best reads 0: a score of 0 equals it and creates no record; 0.5 does.
TEST_P(GameControllerBest, EqualToAnAbsentBestWritesNothing) {
  Mission m(GetParam().flag);
  m.gc->AddScore(0.0f);
  m.h.frames(1);
  EXPECT_FALSE(m.has_key(GetParam().key));

  m.gc->AddScore(0.5f);
  EXPECT_EQ(m.store().get_float(GetParam().key), 0.5f);
  EXPECT_EQ(m.best_label->text, "0.5");
}

INSTANTIATE_TEST_SUITE_P(Modes, GameControllerBest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene sets exactly one mode. With none the controller keeps no best and finds no cue player;
// with several the later block of its start (campaign, survival, boss) decides the loaded best,
// and a new best goes to every key that is set.
TEST(GameControllerModes, FlagsDecideTheLoadedBestAndTheKeysWritten) {
  const struct {
    const char* name;
    bool game, survival, boss;
    const char* shown;  // best label after the start
    bool writes[3];     // "HighScore", "HighScoreSurvival", "HighScoreBoss" after a score of 80
  } cases[] = {
      {"none", false, false, false, "", {false, false, false}},
      {"campaign and boss", true, false, true, "30", {true, false, true}},
      {"campaign and survival", true, true, false, "60", {true, true, false}},
      {"all three", true, true, true, "30", {true, true, true}},
  };
  const float seeded[] = {100.0f, 60.0f, 30.0f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mission m(
        &GameController::forGame,
        [&](sky::PrefStore& s) {
          for (int i = 0; i < 3; ++i) s.set_float(kBestKeys[i], seeded[i]);
        },
        [&](GameController& gc) {
          gc.forGame = c.game;
          gc.forSurvival = c.survival;
          gc.forBossMode = c.boss;
        });
    EXPECT_EQ(m.best_label->text, c.shown);
    m.gc->AddScore(80.0f);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(m.store().get_float(kBestKeys[i]), c.writes[i] ? 80.0f : seeded[i]) << kBestKeys[i];

    m.h.world().destroy(m.ship);
    m.h.frames(2);
    EXPECT_TRUE(m.panel->active());
    EXPECT_EQ(m.failure_cues(), c.game || c.survival || c.boss ? 1 : 0);
  }
}

// --- coins ------------------------------------------------------------------------------------

TEST(GameControllerSparkz, BankedAtPickupAndKeptWhenTheMissionFails) {
  Mission m(&GameController::forGame, [](sky::PrefStore& s) { s.set_float("Sparkz", 40.0f); });
  EXPECT_EQ(m.sparkz_label->text, "0");

  m.gc->AddSparkz(10.0f);
  EXPECT_EQ(m.store().get_float("Sparkz"), 50.0f) << "banked at once, not at the mission's end";
  EXPECT_EQ(m.sparkz_label->text, "10");

  // Each pickup adds to the balance as stored now, not to a copy kept by the controller.
  m.store().set_float("Sparkz", 100.0f);
  m.gc->AddSparkz(2.5f);
  EXPECT_EQ(m.store().get_float("Sparkz"), 102.5f);
  EXPECT_EQ(m.gc->TotalSparkz, 102.5f);
  EXPECT_EQ(m.gc->Sparkz, 12.5f);
  EXPECT_EQ(m.sparkz_label->text, "12.5");

  m.h.world().destroy(m.ship);
  m.h.frames(3);
  ASSERT_TRUE(m.panel->active());
  EXPECT_EQ(m.store().get_float("Sparkz"), 102.5f);
}

// --- objective two ----------------------------------------------------------------------------

struct ObjectiveCase {
  const char* name;
  float ObjectiveCount;
  bool drone, helicopter, airjet;    // which kinds are flagged
  int drones, helicopters, airjets;  // kills made
  bool met;
};

void PrintTo(const ObjectiveCase& c, std::ostream* os) {
  *os << c.name;
}

class GameControllerObjective : public ::testing::TestWithParam<ObjectiveCase> {};

TEST_P(GameControllerObjective, MetWhenAFlaggedCounterPassesTheCount) {
  const ObjectiveCase& c = GetParam();
  Mission m(&GameController::forGame, {}, [&](GameController& gc) {
    gc.ObjectiveCount = c.ObjectiveCount;
    gc.minidroneObjective = c.drone;
    gc.helicopterObjective = c.helicopter;
    gc.AirjetObjective = c.airjet;
  });
  for (int i = 0; i < c.drones; ++i) m.gc->TotalDroneDestroyed(1.0f);
  for (int i = 0; i < c.helicopters; ++i) m.gc->TotalHelicopterDestroyed(1.0f);
  for (int i = 0; i < c.airjets; ++i) m.gc->TotalAirjetDestroyed(1.0f);
  EXPECT_FALSE(m.tasks->ObjectiveTwoisComplete) << "checked in the controller's frame";
  m.h.frames(1);
  EXPECT_EQ(m.tasks->ObjectiveTwoisComplete, c.met);
  EXPECT_EQ(m.gc->TotalKills, static_cast<float>(c.drones + c.helicopters + c.airjets));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameControllerObjective,
    ::testing::Values(
        ObjectiveCase{"FirstKillPassesZero", 0, true, false, false, 1, 0, 0, true},
        ObjectiveCase{"NoKindFlaggedNeverMet", 0, false, false, false, 50, 50, 50, false},
        ObjectiveCase{"TenthKillIsNotPastTen", 10, false, true, false, 0, 10, 0, false},
        ObjectiveCase{"EleventhKillIsPastTen", 10, false, true, false, 0, 11, 0, true},
        ObjectiveCase{"UnflaggedKindsDoNotCount", 0, false, false, true, 20, 20, 0, false},
        ObjectiveCase{"CountersAreNotSummed", 2, true, true, true, 2, 2, 2, false},
        ObjectiveCase{"AirjetsPastTheCount", 2, false, false, true, 0, 0, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- records ----------------------------------------------------------------------------------

TEST(GameControllerRecords, CampaignKillsAndTimeLeaveTheSurvivalRecords) {
  Mission m(&GameController::forGame, [](sky::PrefStore& s) { s.set_float("MaximumKills", 5.0f); });
  for (int i = 0; i < 20; ++i) m.gc->TotalDroneDestroyed(1.0f);
  m.h.seconds(1.0f);
  EXPECT_EQ(m.store().get_float("MaximumKills"), 5.0f);
  EXPECT_FALSE(m.has_key("LongestDuration"));
}

TEST(GameControllerRecords, SurvivalKillsWrittenOncePastTheLoadedRecord) {
  Mission m(&GameController::forSurvival, [](sky::PrefStore& s) {
    s.set_float("MaximumKills", 3.0f);
    s.set_float("LongestDuration", 1.0e6f);
  });
  m.gc->TotalDroneDestroyed(1.0f);
  m.gc->TotalHelicopterDestroyed(1.0f);
  m.gc->TotalAirjetDestroyed(1.0f);
  m.h.frames(1);
  EXPECT_EQ(m.store().get_float("MaximumKills"), 3.0f);

  m.gc->TotalAirjetDestroyed(1.0f);
  m.h.frames(1);
  EXPECT_EQ(m.store().get_float("MaximumKills"), 4.0f);
  m.gc->TotalDroneDestroyed(1.0f);
  m.h.frames(1);
  EXPECT_EQ(m.store().get_float("MaximumKills"), 5.0f);
  EXPECT_EQ(m.store().get_float("LongestDuration"), 1.0e6f) << "a shorter run leaves the record";
}

// The clocks count from launch; the run's time counts from the survival scene's start, so the
// minutes spent in menus before it are no part of the record.
TEST(GameControllerRecords, SurvivalTimeFreezesAtTheLastFrameWithTheShip) {
  Mission m(
      &GameController::forSurvival, [](sky::PrefStore& s) { s.set_float("LongestDuration", 0.5f); },
      {},
      /*earlier_seconds=*/30.0f);
  const sky::Time& t = m.h.world().time();
  const double start = t.physics_clock - m.gc->CurrentTimeCount;
  EXPECT_NEAR(start, 30.0, 0.05) << "measured from the scene's start, not from launch";

  m.h.seconds(1.0f);
  EXPECT_NEAR(m.gc->CurrentTimeCount, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(m.gc->CurrentTimeCount, static_cast<float>(t.physics_clock - start));
  EXPECT_EQ(m.store().get_float("LongestDuration"), m.gc->CurrentTimeCount);

  m.h.world().destroy(m.ship);
  m.h.frames(1);  // the ship is still there in this frame, and gone at its end
  const float last = static_cast<float>(t.physics_clock - start);
  m.h.seconds(1.0f);
  EXPECT_GT(t.physics_clock - start, last + 0.5);
  EXPECT_FLOAT_EQ(m.gc->CurrentTimeCount, last);
  EXPECT_EQ(m.store().get_float("LongestDuration"), m.gc->CurrentTimeCount);
}

// --- loss -------------------------------------------------------------------------------------

class GameControllerLoss : public ::testing::TestWithParam<ModeCase> {};

TEST_P(GameControllerLoss, FailurePanelFromTheFrameAfterTheShipIsDestroyed) {
  Mission m(GetParam().flag);
  EXPECT_FALSE(m.panel->active()) << "hidden before the first frame";
  m.panel->set_active(true);  // authored visible: the controller hides it before the first frame
  m.h.frames(1);
  EXPECT_TRUE(m.panel->active()) << "hidden only once, not every frame";
  m.panel->set_active(false);

  m.h.world().destroy(m.ship);
  m.h.frames(1);
  EXPECT_FALSE(m.ship);
  EXPECT_FALSE(m.panel->active()) << "the controller still saw the ship in that frame";
  EXPECT_EQ(m.failure_cues(), 0);

  m.h.frames(1);
  EXPECT_TRUE(m.panel->active());
  EXPECT_EQ(m.failure_cues(), 1);

  // The panel is shown every frame without the ship; the cue is not restarted.
  m.panel->set_active(false);
  m.h.frames(10);
  EXPECT_TRUE(m.panel->active());
  EXPECT_EQ(m.failure_cues(), 1);
  EXPECT_TRUE(m.h.log().lines().empty());
}

// Shots and rockets still in flight when the ship is lost reach enemies after it: what they
// destroy scores, counts and raises no best, in every mode.
TEST_P(GameControllerLoss, NothingScoresOrCountsOnceTheShipIsGone) {
  Mission m(GetParam().flag, [](sky::PrefStore& s) {
    for (const char* key : kBestKeys) s.set_float(key, 10.0f);
  });
  m.gc->AddScore(20.0f);
  m.gc->TotalDroneDestroyed(1.0f);
  m.h.world().destroy(m.ship);
  m.h.frames(1);

  m.gc->AddScore(50.0f);
  m.gc->TotalDroneDestroyed(1.0f);
  m.gc->TotalHelicopterDestroyed(1.0f);
  m.gc->TotalAirjetDestroyed(1.0f);
  m.h.frames(2);
  EXPECT_EQ(m.gc->score, 20.0f);
  EXPECT_EQ(m.score_label->text, "20");
  EXPECT_EQ(m.store().get_float(GetParam().key), 20.0f);
  EXPECT_EQ(m.gc->TotalKills, 1.0f);
  EXPECT_EQ(m.gc->miniDroneDestroyCount, 1.0f);
  EXPECT_EQ(m.gc->HelicopterDestroyCount + m.gc->AirjetDestroyCount, 0.0f);
}

// A ship tagged "Player" that appears again (a scene that brings a new one) re-arms the cue.
TEST(GameControllerLossCue, PlaysAgainForALaterLoss) {
  Mission m(&GameController::forGame);
  m.h.world().destroy(m.ship);
  m.h.frames(5);
  ASSERT_EQ(m.failure_cues(), 1);

  sky::Object& again = m.h.create("Ship");
  again.set_tag("Player");
  m.h.frames(3);
  EXPECT_EQ(m.failure_cues(), 1);
  m.h.world().destroy(again.ref());
  m.h.frames(3);
  EXPECT_EQ(m.failure_cues(), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, GameControllerLoss, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skylance
