#pragma once
// The survival run's results panel: score, kills, the coins picked up in the run (already in the
// balance since their pickup) and the run time as "h : m : s" with the seconds' fraction.

#include <string>

#include "engine/ui/label.h"
#include "engine/world/world.h"
#include "game/core/GameController.h"

namespace skylance {

class AdManager;

class ResultsSurvival : public sky::Component {
  SKY_COMPONENT(ResultsSurvival)
 public:
  sky::Ref<sky::Label> ScoreText;
  sky::Ref<sky::Label> coinText;
  sky::Ref<sky::Label> killText;
  sky::Ref<sky::Label> TimeText;

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

 private:
  float kills = 0.0f, coins = 0.0f, Time = 0.0f, score = 0.0f;
  std::string TimeStamp;
  sky::Ref<GameController> gamecontroller;
  sky::Ref<AdManager> admanager;
  float second = 0.0f, minute = 0.0f, hour = 0.0f;
  float availableCoin = 0.0f;  // the balance the run ends with
};

}  // namespace skylance
