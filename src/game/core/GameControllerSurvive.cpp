/*
 * Runs a survival scene's score, best and coin display, and shows the failure panel when the ship
 * is gone. on_start loads the stored best that AddScore compares against and saves over, while
 * on_frame watches the ship's handle and does nothing as long as it is set.
 */
#include "game/core/GameControllerSurvive.h"

#include "engine/ui/number_text.h"
#include "game/core/PrefKeys.h"

namespace skylance {

void GameControllerSurvive::reflect(sky::Fields& f) {
  f("scoreText", scoreText);
  f("SparkzText", SparkzText);
  f("HighScoreText", HighScoreText);
  f("score", score);
  f("HighScore", HighScore);
  f("Sparkz", Sparkz);
  f("GameOverPanel", GameOverPanel);
  f.op("AddScore", &GameControllerSurvive::AddScore);
  f.op("AddSparkz", &GameControllerSurvive::AddSparkz);
  f.op("Reset", &GameControllerSurvive::Reset);
}

void GameControllerSurvive::on_start() {
  const sky::PrefStore& store = world().store();
  audioManager = find_audio_manager(world());
  // Looked up only here, so a ship created later is not picked up; with none at start, the first
  // frame already counts as a loss.
  if (sky::Object* ship = world().find_with_tag("Player")) Player = ship->ref();
  HighScore = read(store, Keys::HighScoreSurvival());
  if (HighScoreText) HighScoreText->set_text(sky::shortest_text(HighScore));
  if (SparkzText) SparkzText->set_text(sky::shortest_text(read(store, Keys::Sparkz())));
  score = 0.0f;
}

void GameControllerSurvive::on_frame() {
  if (Player) return;
  if (!lost_) play_cue(audioManager, "MissionFailed");
  lost_ = true;
  if (GameOverPanel) GameOverPanel->set_active(true);
}

void GameControllerSurvive::AddScore(float ScoreToAdd) {
  score += ScoreToAdd;
  if (scoreText) scoreText->set_text(sky::shortest_text(score));
  // A score that only equals the best writes nothing.
  if (score <= HighScore) return;
  HighScore = score;
  write(world().store(), Keys::HighScoreSurvival(), HighScore);
  if (HighScoreText) HighScoreText->set_text(sky::shortest_text(HighScore));
}

void GameControllerSurvive::AddSparkz(float SparkzToAdd) {
  Sparkz += SparkzToAdd;
  if (SparkzText) SparkzText->set_text(sky::shortest_text(Sparkz));
}

}  // namespace skylance
