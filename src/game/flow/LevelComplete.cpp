/*
 * Drives the completion panel by polling. Start reads the stored best and balance and hides the
 * stars; each frame then copies the objectives and bonuses from the task manager, refreshes the
 * labels and awards the stars newly met. The star flags keep these repeated passes from paying
 * twice, and every bonus goes through totalCoins, which raises the shown total and the stored
 * balance together.
 */
#include "game/flow/LevelComplete.h"

#include <algorithm>

#include "engine/content/scene_manager.h"
#include "engine/ui/number_text.h"
#include "game/core/FindByType.h"
#include "game/core/Panels.h"
#include "game/core/PrefKeys.h"

namespace skylance {

void LevelComplete::reflect(sky::Fields& f) {
  f("ObjectiveOneisComplete", ObjectiveOneisComplete);
  f("ObjectiveTwoisComplete", ObjectiveTwoisComplete);
  f("ObjectiveThreeisComplete", ObjectiveThreeisComplete);
  f("star1", star1);
  f("star2", star2);
  f("star3", star3);
  f("Stars", Stars);
  f("Objectives", Objectives);
  f("NewHighScore", NewHighScore);
  f("Ad_BonusButton", Ad_BonusButton);
  f("ScoreText", ScoreText);
  f("CoinCollectedText", CoinCollectedText);
  f("TotalCointext", TotalCointext);
  f("ObjectiveText", ObjectiveText);
  f("bonusTexts", bonusTexts);
  f("BonusAmount", BonusAmount);
  f("TotalCoins", TotalCoins);
  f.need_min_size("Stars", 3);
  f.op("totalCoins", &LevelComplete::totalCoins);
  f.op("highScore", &LevelComplete::highScore);
}

void LevelComplete::on_start() {
  sky::PrefStore& store = world().store();
  Sparkz = read(store, Keys::Sparkz());
  taskmanager = find_by_type<TaskManager>(world());
  gameController = find_by_type<GameController>(world());
  audioManager = find_audio_manager(world());
  HighScore = read(store, Keys::HighScore());
  play_cue(audioManager, "MissionComplete");
  for (size_t i = 0; i < 3 && i < Stars.size(); ++i) set_shown(Stars[i], false);
  // In build index 4 this is 5: star 1 unlocks mission 5, while the stars are stored under
  // mission(), which is 4.
  MissionToUnlock = world().scenes().active_build_index() + 1;
}

void LevelComplete::on_frame() {
  if (taskmanager) {
    ObjectiveOneisComplete = taskmanager->ObjectiveOneisComplete;
    ObjectiveTwoisComplete = taskmanager->ObjectiveTwoisComplete;
    ObjectiveThreeisComplete = taskmanager->ObjectiveThreeisComplete;
    BonusAmount = taskmanager->BonusAmount;
  }
  // Hidden afresh each frame; highScore below shows it again if the score reaches the best read at
  // start.
  set_shown(NewHighScore, false);
  if (gameController) Score = gameController->score;
  // The coins are in the balance since their pickup: shown and counted, not paid again.
  if (CoinsCollected <= 0.0f && gameController) {
    // A count above zero closes this block, so 30 coins enter the total once; until then it only
    // adds 0.
    CoinsCollected = gameController->Sparkz;
    TotalCoins += CoinsCollected;
  }
  if (CoinCollectedText) CoinCollectedText->set_text(sky::shortest_text(CoinsCollected));
  if (ScoreText) ScoreText->set_text(sky::shortest_text(Score));
  if (TotalCointext) TotalCointext->set_text(sky::shortest_text(TotalCoins));
  if (ObjectiveText && gameController) ObjectiveText->set_text(gameController->Objective);
  highScore(Score);

  // Objective one starts out true, so without a task manager this star is still awarded unless the
  // field was set otherwise.
  if (ObjectiveOneisComplete && !star1) {
    write(world().store(), Keys::MissionData(MissionToUnlock), 1);
    award(1, star1);
  }
  if (ObjectiveTwoisComplete && !star2) award(2, star2);
  if (ObjectiveThreeisComplete && !star3) award(3, star3);
}

void LevelComplete::award(int star, bool& awarded) {
  awarded = true;
  const size_t i = static_cast<size_t>(star - 1);
  if (i < Stars.size()) set_shown(Stars[i], true);
  // A mission keeps its best result: a later, poorer completion never takes stars away.
  sky::PrefStore& store = world().store();
  const auto key = Keys::Stars(mission());
  // With 2 stars stored, awarding star 1 writes 2 again and awarding star 3 raises it to 3.
  write(store, key, std::max(read(store, key), star));
  play_cue(audioManager, "Star");
  // A star with no entry in BonusAmount still counts but pays 0.
  totalCoins(i < BonusAmount.size() ? BonusAmount[i] : 0.0f);
  // on_frame set this label before the award, so it is written again to include the bonus in the
  // same frame.
  if (TotalCointext) TotalCointext->set_text(sky::shortest_text(TotalCoins));
}

void LevelComplete::totalCoins(float amount) {
  TotalCoins += amount;
  Sparkz = add_to_balance(world().store(), Keys::Sparkz(), amount);
}

void LevelComplete::highScore(float score) {
  if (score >= HighScore) set_shown(NewHighScore, true);
}

}  // namespace skylance
