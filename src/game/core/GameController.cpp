/*
 * Keeps one mission's tally. on_start loads the records of the scene's mode, the operations take
 * in points, coins and kills, and on_frame checks the objective, handles the loss of the ship and
 * writes the survival records. Each frame looks the ship up first, because the failure panel, the
 * run's clock and ShipLost() all go by that result. Score records and coins reach the store as
 * they are reported, kill and time records from on_frame.
 */
#include "game/core/GameController.h"

#include "engine/ui/number_text.h"
#include "game/core/PrefKeys.h"

namespace skylance {

namespace {

void show(const sky::Ref<sky::Label>& label, float value) {
  if (label) label->set_text(sky::shortest_text(value));
}

sky::Ref<sky::Object> find_tagged(sky::World& world, std::string_view tag) {
  sky::Object* o = world.find_with_tag(tag);
  return o ? o->ref() : sky::Ref<sky::Object>();
}

}  // namespace

void GameController::reflect(sky::Fields& f) {
  f("forSurvival", forSurvival);
  f("forBossMode", forBossMode);
  f("forGame", forGame);
  f("scoreText", scoreText);
  f("SparkzText", SparkzText);
  f("HighScoreText", HighScoreText);
  f("Objective", Objective);
  f("minidroneObjective", minidroneObjective);
  f("helicopterObjective", helicopterObjective);
  f("AirjetObjective", AirjetObjective);
  f("score", score);
  f("HighScore", HighScore);
  f("Sparkz", Sparkz);
  f("TotalSparkz", TotalSparkz);
  f("HelicopterDestroyCount", HelicopterDestroyCount);
  f("miniDroneDestroyCount", miniDroneDestroyCount);
  f("AirjetDestroyCount", AirjetDestroyCount);
  f("TotalKills", TotalKills);
  f("ObjectiveCount", ObjectiveCount);
  f("GameOverPanel", GameOverPanel);
  f("_TaskManager", _TaskManager);
  f("TaskManager", TaskManager);
  f("CurrentTimeCount", CurrentTimeCount);
  f.op("AddScore", &GameController::AddScore);
  f.op("AddSparkz", &GameController::AddSparkz);
  f.op("TotalDroneDestroyed", &GameController::TotalDroneDestroyed);
  f.op("TotalHelicopterDestroyed", &GameController::TotalHelicopterDestroyed);
  f.op("TotalAirjetDestroyed", &GameController::TotalAirjetDestroyed);
  f.op("Objectives", &GameController::Objectives);
  f.op("Reset", &GameController::Reset);
}

// The mode blocks run in this order, so with two flags set the later one decides the best.
void GameController::on_start() {
  sky::PrefStore& store = world().store();
  // Sparkz is a reflected field, so a value set by content is dropped here and the mission counts
  // from 0.
  Sparkz = 0.0f;
  _TaskManager = find_tagged(world(), "TaskManager");
  // Every mode shows the mission's coins and finds the cue player; a scene with no mode does not.
  if (forGame || forSurvival || forBossMode) {
    show(SparkzText, Sparkz);
    audioManager = find_audio_manager(world());
  }
  if (forGame) {
    // Replaces a reference set by content. Without a tagged object it ends up empty, and
    // Objectives() then has nothing to mark.
    TaskManager = _TaskManager ? _TaskManager->get_ref<skylance::TaskManager>()
                               : sky::Ref<skylance::TaskManager>();
    LoadHighScore(read(store, Keys::HighScore()));
  }
  if (forSurvival) {
    runStartClock_ = time().physics_clock;
    MaximumKills = read(store, Keys::MaximumKills());
    HighestTimeCount = read(store, Keys::LongestDuration());
    LoadHighScore(read(store, Keys::HighScoreSurvival()));
  }
  if (forBossMode) LoadHighScore(read(store, Keys::HighScoreBoss()));
  if (GameOverPanel) GameOverPanel->set_active(false);
}

// Runs once for each mode flag that is set. Looking the ship up already here lets ShipLost()
// notice a loss that happens before the first frame.
void GameController::LoadHighScore(float stored) {
  Player = find_tagged(world(), "Player");
  // Latched: once true it stays true, which lets ShipLost() tell a ship that is gone from one not
  // seen yet.
  sawShip_ = sawShip_ || Player;
  show(HighScoreText, stored);
  HighScore = stored;
  score = 0.0f;
}

void GameController::on_frame() {
  Player = find_tagged(world(), "Player");
  sawShip_ = sawShip_ || Player;
  Objectives();
  // The loaded record is not raised: every frame past it writes the run's count again.
  if (forSurvival && TotalKills > MaximumKills)
    write(world().store(), Keys::MaximumKills(), TotalKills);
  // Goes by the missing ship alone, so unlike ShipLost() it also holds while no ship has been seen
  // yet.
  if (!Player) {
    GameOver();
  } else {
    // Arms the failure cue again, so a ship that returns and is lost a second time is heard too.
    missionFailedPlayed_ = false;
  }
  if (forSurvival) {
    // Frozen at the last frame the ship existed. The physics clock counts since launch, so the
    // run is measured from this controller's start: menus and earlier runs are not part of it.
    if (Player) CurrentTimeCount = static_cast<float>(time().physics_clock - runStartClock_);
    // Compared with the record as loaded: with 90 stored, 90 seconds write nothing and 91.5 writes
    // 91.5. After the loss the frozen count is written again unchanged.
    if (CurrentTimeCount > HighestTimeCount)
      write(world().store(), Keys::LongestDuration(), CurrentTimeCount);
  }
}

// Called on every frame without a ship, so the cue needs its flag, while activating the panel is
// simply repeated.
void GameController::GameOver() {
  if (!missionFailedPlayed_) play_cue(audioManager, "MissionFailed");
  missionFailedPlayed_ = true;
  if (GameOverPanel) GameOverPanel->set_active(true);
}

void GameController::AddScore(float ScoreToAdd) {
  if (ShipLost()) return;
  score += ScoreToAdd;
  show(scoreText, score);
  // A tie is no record: with a best of 500, reaching 500 writes nothing and 510 is stored and
  // shown.
  if (!(score > HighScore)) return;
  sky::PrefStore& store = world().store();
  const struct {
    bool mode;
    Key<float> key;
  } bests[] = {{forGame, Keys::HighScore()},
               {forSurvival, Keys::HighScoreSurvival()},
               {forBossMode, Keys::HighScoreBoss()}};
  // Each mode whose flag is set gets the score under its own key. With no flag set, HighScore
  // stays as it was and nothing is stored.
  for (const auto& best : bests) {
    if (!best.mode) continue;
    HighScore = score;
    write(store, best.key, HighScore);
    show(HighScoreText, HighScore);
  }
}

// Has no ShipLost() test, unlike the score and the kills, so coins reported after the loss still
// count. With 120 stored and 5 collected, a pickup of 10 makes Sparkz 15 and TotalSparkz 130.
void GameController::AddSparkz(float SparkzToAdd) {
  Sparkz += SparkzToAdd;
  TotalSparkz = add_to_balance(world().store(), Keys::Sparkz(), SparkzToAdd);
  show(SparkzText, Sparkz);
}

void GameController::TotalDroneDestroyed(float Count) {
  if (ShipLost()) return;
  miniDroneDestroyCount += Count;
  TotalKills += Count;
}

void GameController::TotalHelicopterDestroyed(float Count) {
  if (ShipLost()) return;
  HelicopterDestroyCount += Count;
  TotalKills += Count;
}

void GameController::TotalAirjetDestroyed(float Count) {
  if (ShipLost()) return;
  AirjetDestroyCount += Count;
  TotalKills += Count;
}

void GameController::Objectives() {
  // One flagged kind is enough, and kinds are not added together: with an ObjectiveCount of 15, 15
  // helicopters do not meet it and 16 do.
  const bool met = (miniDroneDestroyCount > ObjectiveCount && minidroneObjective) ||
                   (HelicopterDestroyCount > ObjectiveCount && helicopterObjective) ||
                   (AirjetDestroyCount > ObjectiveCount && AirjetObjective);
  if (met && TaskManager) TaskManager->ObjectiveTwoisComplete = true;
}

// Clears the running score alone; the label keeps its old text until the next AddScore, and the
// best is untouched.
void GameController::Reset() {
  score = 0.0f;
}

}  // namespace skylance
