// Survival: the difficulty ramp over the four hazard streams, the records panel's clock, the
// results panel (coins shown, not paid again) and the reduced survival controller.

#include <gtest/gtest.h>

#include "../content_fixture.h"
#include "cue_player.h"
#include "engine/content/loader.h"
#include "engine/testing/harness.h"
#include "engine/ui/label.h"
#include "game/core/ArcadeDifficulty.h"
#include "game/core/GameController.h"
#include "game/core/GameControllerSurvive.h"
#include "game/core/PrefKeys.h"
#include "game/core/ResultsSurvival.h"
#include "game/core/SurvivalModeManager.h"

namespace skylance {
namespace {

// The four streams, switched off so that only their fields matter, and the ramp.
struct Ramp {
  // The helicopters start from known health and delay so that a step's change can be read off
  // them. The label starts as "-", which stays there if no step ever runs. The ramp receives only
  // its label, step count and wait, so it has to find the four streams in the world itself,
  // although they are disabled.
  Ramp(float levels, float wait) {
    heli = &stream<helicopterSpawner>("Helicopters");
    drone = &stream<DroneSpawner>("Drones");
    jet = &stream<AirjetSpawner>("Airjets");
    rock = &stream<asteroidSpawner>("Asteroids");
    heli->EnemyHealth = 100.0f;
    heli->spawnDelay = 1.0f;
    label = &h.create("Level").add<sky::Label>();
    label->text = "-";
    auto& ramp = h.create("Difficulty").add<ArcadeDifficulty>();
    ramp.DifficultyShower = label->ref_as<sky::Label>();
    ramp.DifficultyLevels = levels;
    ramp.waitTimeToNextlevel = wait;
  }
  template <class S>
  S& stream(const char* name) {
    S& s = h.create(name).add<S>();
    s.enabled = false;
    return s;
  }
  float heli_health_added() const { return heli->EnemyHealth - 100.0f; }

  sky::Harness h;
  helicopterSpawner* heli = nullptr;
  DroneSpawner* drone = nullptr;
  AirjetSpawner* jet = nullptr;
  asteroidSpawner* rock = nullptr;
  sky::Label* label = nullptr;
};

// Steps are numbered from 0 and each adds 50 to the helicopters' health. With three levels, step 0
// runs at once, step 1 after 30 s and step 2 after 60 s, for 150 in total, and nothing follows
// however long the run lasts. A count of 2.5 also gives three steps, since 2 is still below 2.5. A
// count of 0 gives none and leaves the label alone.
TEST(ArcadeDifficulty, StepsAtOnceThenAfterEachWaitUntilTheCountIsReached) {
  const struct {
    float levels;
    float at;  // seconds after the start
    const char* shown;
    float added;  // to the helicopters' health
  } cases[] = {
      {3.0f, 0.0f, "0", 50.0f},   {3.0f, 29.9f, "0", 50.0f},   {3.0f, 30.1f, "1", 100.0f},
      {3.0f, 60.1f, "2", 150.0f}, {3.0f, 200.0f, "2", 150.0f}, {0.0f, 100.0f, "-", 0.0f},
      {2.5f, 60.1f, "2", 150.0f}, {2.5f, 200.0f, "2", 150.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levels << " steps, at " << c.at << " s");
    Ramp r(c.levels, 30.0f);
    // This first frame takes step 0, and the time in the case is counted from there. The times sit
    // 0.1 s either side of a wait, so the result does not hang on which exact frame ends it.
    r.h.frames(1);
    r.h.seconds(c.at);
    EXPECT_EQ(r.label->text, c.shown);
    EXPECT_FLOAT_EQ(r.heli_health_added(), c.added);
  }
}

// One level means exactly one step, so the values below are the effect of a single pass. The
// helicopters' 150 is their starting 100 plus 50.
TEST(ArcadeDifficulty, EachStepChangesEveryStreamByItsRow) {
  Ramp r(1.0f, 30.0f);
  r.h.frames(1);
  EXPECT_FLOAT_EQ(r.heli->spawnDelay, 0.9f);
  const struct {
    EnemyStreamSpawner* s;
    float count, wave, speed, health;
  } rows[] = {{r.heli, 1, -1, -2, 150},
              {r.drone, 1, -1, -4, 20},
              {r.jet, 1, -1, -6, 50},
              {r.rock, 1, -1, -5, 50}};
  for (const auto& row : rows) {
    EXPECT_EQ(row.s->HazardCount, row.count);
    EXPECT_EQ(row.s->WaveDelay, row.wave);
    EXPECT_EQ(row.s->Movespeed, row.speed);
    EXPECT_EQ(row.s->EnemyHealth, row.health);
  }
  EXPECT_EQ(r.heli->Enemydamage, 8);
  EXPECT_EQ(r.drone->Enemydamage, 10);
  EXPECT_EQ(r.jet->Enemydamage, 10);
}

// The whole message is compared, because it has to lead a content author to the object's path, the
// field and the component type.
TEST(ArcadeDifficulty, ANegativeStepCountIsRefusedAtLoad) {
  std::vector<sky::ContentError> errors;
  EXPECT_FALSE(content_test::prepare(
      R"({"objects": [{"name": "Ramp", "components": [
        {"type": "ArcadeDifficulty", "DifficultyLevels": -1, "waitTimeToNextlevel": 30}]}]})",
      errors));
  ASSERT_EQ(errors.size(), 1u) << sky::join_errors(errors);
  EXPECT_EQ(errors[0].message,
            "object '/Ramp': field 'DifficultyLevels' of ArcadeDifficulty must not be negative");
}

// The longest run is rounded up to whole seconds before it is split into hours, minutes and
// seconds. So 5.3 shows 6 seconds, and 59.5 becomes 60 and carries over into 0:1:0. 3725 is 1 h, 2
// min and 5 s. The parts are not padded with zeros.
TEST(SurvivalModeManager, ShowsTheRecordsWithTheLongestRunSettledAtOnce) {
  const struct {
    float longest;
    const char* shown;
  } cases[] = {{0.0f, "0:0:0"},   {5.3f, "0:0:6"},    {59.5f, "0:1:0"},
               {125.0f, "0:2:5"}, {3725.0f, "1:2:5"}, {7200.0f, "2:0:0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.longest);
    sky::Harness h;
    sky::PrefStore& store = h.world().store();
    // The records are stored before the panel exists, since it has to show them after its very
    // first frame.
    write(store, Keys::LongestDuration(), c.longest);
    write(store, Keys::HighScoreSurvival(), 4200.0f);
    write(store, Keys::MaximumKills(), 37.0f);
    auto& panel = h.create("Records").add<SurvivalModeManager>();
    panel.HighScoreText = h.create("Best").add<sky::Label>().ref_as<sky::Label>();
    panel.DurationText = h.create("Longest").add<sky::Label>().ref_as<sky::Label>();
    panel.killText = h.create("Kills").add<sky::Label>().ref_as<sky::Label>();
    h.frames(1);
    EXPECT_EQ(panel.DurationText->text, c.shown);
    EXPECT_EQ(panel.HighScoreText->text, "4200");
    EXPECT_EQ(panel.killText->text, "37");
  }
}

TEST(ResultsSurvival, ShowsTheRunWithoutPayingItsCoinsAgain) {
  sky::Harness h;
  cue_test::CuePlayer cues(h.world(), {"MissionFailed"});
  sky::PrefStore& store = h.world().store();
  write(store, Keys::Sparkz(), 500.0f);
  sky::Object& controller = h.create("GameController");
  controller.set_tag("GameController");
  auto& gc = controller.add<GameController>();
  gc.forSurvival = true;
  h.create("Hull").set_tag("Player");
  h.frames(1);
  gc.AddSparkz(12.0f);
  gc.AddScore(900.0f);
  gc.TotalKills = 14.0f;
  gc.CurrentTimeCount = 92.48f;
  // The 12 coins reach the saved balance as they are picked up, 500 + 12, before any results panel
  // exists.
  EXPECT_EQ(read(store, Keys::Sparkz()), 512.0f);

  sky::Object& panel = h.create("Results");
  auto& results = panel.add<ResultsSurvival>();
  auto label = [&](const char* name) {
    return h.create(name, panel.ref()).add<sky::Label>().ref_as<sky::Label>();
  };
  results.ScoreText = label("Score");
  results.coinText = label("Coins");
  results.killText = label("Kills");
  results.TimeText = label("Time");
  h.frames(1);
  EXPECT_EQ(results.coinText->text, "12");
  EXPECT_EQ(results.ScoreText->text, "900");
  EXPECT_EQ(results.killText->text, "14");
  // 92.48 s is 1 minute and 32.48 s. Unlike the records panel, this clock keeps the fraction.
  EXPECT_EQ(results.TimeText->text, "0 : 1 : 32.48");
  // More frames with the panel open would expose a payment repeated per frame as well as one made
  // on opening.
  h.frames(3);
  EXPECT_EQ(read(store, Keys::Sparkz()), 512.0f);
}

TEST(ResultsSurvival, EndsOnTheScoreAndKillsTheHudEndsOn) {
  // A kill that lands once the panel has opened (the frame it opens, or a shot still in flight)
  // is on the HUD: the panel shows it too.
  sky::Harness h;
  cue_test::CuePlayer cues(h.world(), {"MissionFailed"});
  sky::Object& controller = h.create("GameController");
  controller.set_tag("GameController");
  auto& gc = controller.add<GameController>();
  gc.forSurvival = true;
  gc.scoreText = h.create("HudScore").add<sky::Label>().ref_as<sky::Label>();
  h.create("Hull").set_tag("Player");
  h.frames(1);
  gc.AddScore(1535.0f);
  sky::Object& panel = h.create("Results");
  auto& results = panel.add<ResultsSurvival>();
  results.ScoreText = h.create("Score", panel.ref()).add<sky::Label>().ref_as<sky::Label>();
  results.killText = h.create("Kills", panel.ref()).add<sky::Label>().ref_as<sky::Label>();
  h.frames(1);
  EXPECT_EQ(results.ScoreText->text, "1535");
  // The score and the kill arrive after the panel has already shown 1535, so the panel has to keep
  // reading the controller; values copied once on opening would stay at 1535 and 0.
  gc.AddScore(10.0f);
  gc.TotalDroneDestroyed(1.0f);
  h.frames(1);
  EXPECT_EQ(gc.scoreText->text, "1545");
  EXPECT_EQ(results.ScoreText->text, gc.scoreText->text);
  EXPECT_EQ(results.killText->text, "1");
}

TEST(GameControllerSurvive, KeepsTheBestAndShowsTheFailurePanelOnceTheShipIsGone) {
  sky::Harness h;
  cue_test::CuePlayer cues(h.world(), {"MissionFailed"});
  write(h.world().store(), Keys::HighScoreSurvival(), 100.0f);
  write(h.world().store(), Keys::Sparkz(), 30.0f);
  sky::Object& ship = h.create("Hull");
  ship.set_tag("Player");
  sky::Object& panel = h.create("GameOver");
  // The panel starts hidden, so only the controller can be what shows it at the end.
  panel.set_active(false);
  auto& gc = h.create("Controller").add<GameControllerSurvive>();
  gc.GameOverPanel = panel.ref();
  gc.SparkzText = h.create("Sparkz").add<sky::Label>().ref_as<sky::Label>();
  h.frames(1);
  EXPECT_EQ(gc.SparkzText->text, "30");

  // The record is replaced only by a strictly higher score. A total of 100 ties the stored 100 and
  // leaves it, and the next point makes 101 and is saved at once.
  gc.AddScore(100.0f);
  EXPECT_EQ(read(h.world().store(), Keys::HighScoreSurvival()), 100.0f) << "equal is no record";
  gc.AddScore(1.0f);
  EXPECT_EQ(read(h.world().store(), Keys::HighScoreSurvival()), 101.0f);
  gc.AddSparkz(5.0f);
  // The label first showed the saved balance of 30 and now shows the 5 collected in this run. This
  // controller does not add them to the store, which still holds 30.
  EXPECT_EQ(gc.SparkzText->text, "5");
  EXPECT_EQ(read(h.world().store(), Keys::Sparkz()), 30.0f);

  h.world().destroy(ship);
  h.frames(5);
  EXPECT_TRUE(panel.active_self());
  // Five frames pass without the ship, yet the cue must start once, not once a frame.
  EXPECT_EQ(cues.plays("MissionFailed"), 1);
}

}  // namespace
}  // namespace skylance
