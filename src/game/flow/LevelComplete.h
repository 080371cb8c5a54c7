#pragma once
// The completion panel of a campaign mission: one star per met objective, each star's bonus paid
// into "Sparkz", the next mission unlocked by star 1, the stars recorded (never lowered), and the
// score, coins and total shown with the new-high-score marker.
//
// Coins picked up in the mission are already in the balance (they are banked at pickup): the
// panel shows them and counts them into its total, but pays only the star bonuses.

#include <vector>

#include "engine/ui/label.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"
#include "game/core/GameController.h"
#include "game/core/TaskManager.h"

namespace skylance {

class LevelComplete : public sky::Component {
  SKY_COMPONENT(LevelComplete)
 public:
  bool ObjectiveOneisComplete = true;
  bool ObjectiveTwoisComplete = false;
  bool ObjectiveThreeisComplete = false;
  bool star1 = false, star2 = false, star3 = false;  // awarded on this panel
  std::vector<sky::Ref<sky::Object>> Stars;          // the three star images
  std::vector<sky::Ref<sky::Object>> Objectives;     // authored, not driven
  sky::Ref<sky::Object> NewHighScore;
  sky::Ref<sky::Object> Ad_BonusButton;  // authored, not driven
  sky::Ref<sky::Label> ScoreText;
  sky::Ref<sky::Label> CoinCollectedText;
  sky::Ref<sky::Label> TotalCointext;
  sky::Ref<sky::Label> ObjectiveText;
  std::vector<sky::Ref<sky::Label>> bonusTexts;  // authored, not driven
  std::vector<float> BonusAmount;                // Sparkz for star 1, 2, 3: the objectives' own
  float TotalCoins = 0.0f;                       // collected coins plus bonuses paid here
  float Score = 0.0f;
  float HighScore = 0.0f;       // stored best, read at start
  float CoinsCollected = 0.0f;  // coins picked up in the mission
  float Sparkz = 0.0f;          // the balance as this panel last wrote or read it
  int MissionToUnlock = 0;      // build index + 1

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

  // Pays `amount` Sparkz into the stored balance (read at the moment it pays) and the total.
  void totalCoins(float amount);
  // Shows the marker when `score` reaches the stored best (equal counts).
  void highScore(float score);

 private:
  void award(int star, bool& awarded);
  int mission() const { return MissionToUnlock - 1; }

  sky::Ref<GameController> gameController;
  sky::Ref<TaskManager> taskmanager;
  sky::Ref<AudioManager> audioManager;
};

}  // namespace skylance
