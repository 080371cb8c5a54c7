#pragma once
// The free-coins offer: a watched advert pays `FreeCoinsAmount` Sparkz and shows a confirmation.
// The offer button is shown exactly while an advert is ready.

#include "engine/world/world.h"

namespace skylance {

class FreeCoinButton : public sky::Component {
  SKY_COMPONENT(FreeCoinButton)
 public:
  bool HasSeenRewardAd = false;    // not driven
  float Coins = 0.0f;              // the balance written by the last reward
  float FreeCoinsAmount = 300.0f;  // Sparkz per finished advert
  // Not this component's own object: hidden, it would stop getting the frames that show it again.
  sky::Ref<sky::Object> RewardButton;
  sky::Ref<sky::Object> CoinsAddedPanel;

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

  void ShowRewardedAd();
  void Close();

 private:
  void advert_finished();
  void RewardForAd(float amount);
};

}  // namespace skylance
