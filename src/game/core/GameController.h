#pragma once
// The in-level controller of every mission scene (campaign, survival run, boss mode): the running
// score and its best, the coins of the mission, the kill counters by enemy kind, objective two,
// the survival records, and the loss of the ship, noticed by the missing "Player" object.

#include <string>

#include "engine/ui/label.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"
#include "game/core/TaskManager.h"

namespace skylance {

class GameController : public sky::Component {
  SKY_COMPONENT(GameController)
 public:
  // The mode of the scene; a scene sets exactly one.
  bool forSurvival = false;
  bool forBossMode = false;
  bool forGame = false;
  sky::Ref<sky::Label> scoreText;
  sky::Ref<sky::Label> SparkzText;
  sky::Ref<sky::Label> HighScoreText;
  std::string Objective;  // wording shown by the completion panel
  // Which kill counters count for objective two.
  bool minidroneObjective = false;
  bool helicopterObjective = false;
  bool AirjetObjective = false;
  float score = 0.0f;
  float HighScore = 0.0f;    // best of the mode: loaded at start, raised with the score
  float Sparkz = 0.0f;       // coins collected in this mission
  float TotalSparkz = 0.0f;  // stored balance after the last pickup
  float HelicopterDestroyCount = 0.0f;
  float miniDroneDestroyCount = 0.0f;
  float AirjetDestroyCount = 0.0f;
  float TotalKills = 0.0f;      // of the three counted kinds
  float ObjectiveCount = 0.0f;  // objective two needs strictly more kills of a flagged kind
  sky::Ref<sky::Object> GameOverPanel;
  sky::Ref<sky::Object> _TaskManager;           // the object tagged "TaskManager"
  sky::Ref<skylance::TaskManager> TaskManager;  // campaign mode only
  // Survival: seconds of physics time since the run started, while the ship exists.
  float CurrentTimeCount = 0.0f;

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

  void AddScore(float ScoreToAdd);
  // Banks the coins in the store at once, so a failed mission keeps them.
  void AddSparkz(float SparkzToAdd);
  void TotalDroneDestroyed(float Count);
  void TotalHelicopterDestroyed(float Count);
  void TotalAirjetDestroyed(float Count);
  // Sets objective two once a flagged counter passes ObjectiveCount; nothing clears it.
  void Objectives();
  void Reset();

 private:
  void LoadHighScore(float stored);
  void GameOver();
  // The ship was here and is gone: shots and rockets still in flight score and count nothing,
  // so the records stay as they were at the loss.
  bool ShipLost() const { return sawShip_ && !Player; }

  sky::Ref<sky::Object> Player;   // looked up again every frame; empty once the ship is gone
  float HighestTimeCount = 0.0f;  // "LongestDuration" as loaded at start, seconds
  float MaximumKills = 0.0f;      // "MaximumKills" as loaded at start
  sky::Ref<AudioManager> audioManager;
  double runStartClock_ = 0.0;  // physics clock at the survival run's start, seconds
  // Restarting a cue every frame would silence it, so the failure cue starts once per loss.
  bool missionFailedPlayed_ = false;
  bool sawShip_ = false;  // a "Player" was found at some frame of this scene
};

}  // namespace skylance
