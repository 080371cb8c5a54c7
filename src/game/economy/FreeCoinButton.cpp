/*
 * Runs the free-coin offer: polls advert readiness each frame to show or hide the button, starts
 * the advert on a press, and when it finishes adds the coins to the stored balance before opening
 * the confirmation panel.
 */
#include "game/economy/FreeCoinButton.h"

#include "game/core/PrefKeys.h"
#include "game/economy/RewardedAdvert.h"

namespace skylance {

void FreeCoinButton::reflect(sky::Fields& f) {
  f("HasSeenRewardAd", HasSeenRewardAd);
  f("Coins", Coins);
  f("FreeCoinsAmount", FreeCoinsAmount);
  f("RewardButton", RewardButton);
  f("CoinsAddedPanel", CoinsAddedPanel);
  f.op("ShowRewardedAd", &FreeCoinButton::ShowRewardedAd);
  f.op("Close", &FreeCoinButton::Close);
}

void FreeCoinButton::on_start() {
  // Hides the panel whatever state the scene gave it; it then stays hidden until advert_finished
  // opens it.
  if (CoinsAddedPanel) CoinsAddedPanel->set_active(false);
  initialize_adverts(world());
}

void FreeCoinButton::on_frame() {
  if (RewardButton) RewardButton->set_active(rewarded_advert_ready(world()));
}

void FreeCoinButton::ShowRewardedAd() {
  show_rewarded_advert(*this, &FreeCoinButton::advert_finished);
}

void FreeCoinButton::Close() {
  if (CoinsAddedPanel) CoinsAddedPanel->set_active(false);
}

void FreeCoinButton::advert_finished() {
  RewardForAd(FreeCoinsAmount);
  if (CoinsAddedPanel) CoinsAddedPanel->set_active(true);
}

void FreeCoinButton::RewardForAd(float amount) {
  Coins = add_to_balance(world().store(), Keys::Sparkz(), amount);
}

}  // namespace skylance
