#pragma once
// A reduced controller for a survival scene without the full game controller: score and the
// survival best, coins shown (not saved), and the failure panel once the ship is lost.

#include "engine/ui/label.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"

namespace skylance {

class GameControllerSurvive : public sky::Component {
  SKY_COMPONENT(GameControllerSurvive)
 public:
  sky::Ref<sky::Label> scoreText;
  sky::Ref<sky::Label> SparkzText;
  sky::Ref<sky::Label> HighScoreText;
  float score = 0.0f;
  float HighScore = 0.0f;
  float Sparkz = 0.0f;
  sky::Ref<sky::Object> GameOverPanel;

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

  void AddScore(float ScoreToAdd);
  void AddSparkz(float SparkzToAdd);
  void Reset() { score = 0.0f; }

 private:
  sky::Ref<sky::Object> Player;
  sky::Ref<AudioManager> audioManager;
  bool lost_ = false;  // "MissionFailed" plays once per loss
};

}  // namespace skylance
