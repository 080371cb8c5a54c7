#pragma once
// The rewarded offers at the end of a mission: an extra life while the continue question is up,
// and a doubled reward while the completion panel is up. One object may carry both offers; each
// pays only in its own situation.

#include "engine/world/world.h"
#include "game/core/GameController.h"
#include "game/flow/LevelComplete.h"
#include "game/player/PlayerHP.h"

namespace skylance {

class AdManager : public sky::Component {
  SKY_COMPONENT(AdManager)
 public:
  sky::Ref<LevelComplete> levelcomplete;  // the active completion panel, looked up each frame
  sky::Ref<sky::Object> DoubleBonusButton;
  bool IsdoubleReward = false;
  bool IsExtraLife = false;
  float TotalCoins = 0.0f;  // the reward a doubling applies to, refreshed each frame

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

  void ShowRewardedAd();
  // The player declines the extra life: the ship is lost.
  void ChoseDeath();

 private:
  void Reward();
  void Extralife();
  void DoubleReward();

  sky::Ref<PlayerHP> playerHP;
  sky::Ref<GameController> gameController;
  bool doubled_ = false;  // the doubled reward is paid once
};

}  // namespace skylance
