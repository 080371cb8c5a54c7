/*
 * Pays out the two rewarded offers. A finished advert comes back through one shared callback that
 * tries both payouts, and each checks its own flag and situation first, so the one that does not
 * apply does nothing. The player and the controller are looked up once at start, the completion
 * panel again whenever it is needed.
 */
#include "game/flow/AdManager.h"

#include "game/core/FindByType.h"
#include "game/core/Panels.h"
#include "game/core/PrefKeys.h"
#include "game/economy/RewardedAdvert.h"

namespace skylance {

void AdManager::reflect(sky::Fields& f) {
  f("DoubleBonusButton", DoubleBonusButton);
  f("IsdoubleReward", IsdoubleReward);
  f("IsExtraLife", IsExtraLife);
  f.op("ShowRewardedAd", &AdManager::ShowRewardedAd);
  f.op("ChoseDeath", &AdManager::ChoseDeath);
}

void AdManager::on_start() {
  initialize_adverts(world());
  playerHP = find_by_type<PlayerHP>(world());
  gameController = find_by_type<GameController>(world());
}

void AdManager::on_frame() {
  // The panel may become active at any time during the mission; until it is found, the
  // controller's running count stands in.
  levelcomplete = find_by_type<LevelComplete>(world());
  if (levelcomplete)
    TotalCoins = levelcomplete->TotalCoins;
  else if (gameController)
    TotalCoins = gameController->Sparkz;
}

void AdManager::ShowRewardedAd() {
  show_rewarded_advert(*this, &AdManager::Reward);
}

void AdManager::Reward() {
  Extralife();
  DoubleReward();
}

void AdManager::Extralife() {
  if (!IsExtraLife || !playerHP || !playerHP->QuestionOpen()) return;
  playerHP->currenthealth = playerHP->PlayerHitPoint;
  set_shown(playerHP->CountinueQuestion, false);
  playerHP->IsAlive = true;
  time().time_scale = 1.0f;
}

void AdManager::DoubleReward() {
  levelcomplete = find_by_type<LevelComplete>(world());
  if (!IsdoubleReward || doubled_ || !levelcomplete) return;
  doubled_ = true;
  // The panel has paid the shown total (coins at pickup, bonuses on the panel): the advert
  // adds it once more, and the panel shows the doubled figure.
  const float shown = levelcomplete->TotalCoins;
  add_to_balance(world().store(), Keys::Sparkz(), shown);
  TotalCoins = 2.0f * shown;
  // The panel must carry the doubled figure too, as on_frame copies its total back: with 120
  // shown, 120 is paid and both read 240.
  levelcomplete->TotalCoins = TotalCoins;
  set_shown(DoubleBonusButton, false);
}

void AdManager::ChoseDeath() {
  if (!playerHP) return;
  playerHP->IsAlive = false;
  time().time_scale = 1.0f;
  set_shown(playerHP->CountinueQuestion, false);
}

}  // namespace skylance
