#pragma once
// The menu's energy supply: at most `TotalEnergy`, refilled by 25 every `seconds` of real time
// (also while the game is closed, since the start of the wait is saved as wall-clock ticks), by a
// watched advert, or at once for 5 Gems. Nothing in the game spends energy.
//
// Saved: "CurrentEnergy"; while a wait runs "CountingStarted" 1 and "LastCount" the start of the
// wait in 100-ns ticks; while full 0 and "0". Each paid step moves "LastCount" on by one period,
// so a new manager (every menu load) never pays the same stretch of time twice.

#include <cstdint>
#include <string>

#include "engine/ui/image.h"
#include "engine/world/world.h"

namespace skylance {

class EnergyManager : public sky::Component {
  SKY_COMPONENT(EnergyManager)
 public:
  sky::Ref<sky::Image> EnergyBar;
  float TotalEnergy = 125.0f;  // full at or above this
  float CurrentEnergy = 0.0f;  // refreshed from the store each frame
  std::string TimeCount;       // "mm : ss" to the next step, or "Full"
  uint64_t LastTimeStart = 0;  // start of the running wait, ticks (run time only)
  int seconds = 720;           // length of one refill period, seconds of wall-clock time
  bool EnergyIsFull = false;
  sky::Ref<sky::Object> EnergyRewardButton;
  sky::Ref<sky::Object> EnergyPanel;  // the offers panel
  sky::Ref<sky::Object> EnergyRefillButton;

  void reflect(sky::Fields& f) override;
  // Seeds a never-written energy with the full amount; initialises the adverts.
  void on_create() override;
  void on_start() override;
  void on_frame() override;

  // Buttons.
  void ShowRewardedAd();
  // Fills the energy for 5 Gems; with fewer nothing is granted and nothing charged.
  void EnergyRefill();
  void EnergyPlusButton();
  void Close();

 private:
  void SaveStartTime();
  void CountingTime();
  void advert_finished() { RewardForAd(kStep); }
  void RewardForAd(float amount);

  static constexpr float kStep = 25.0f;        // energy per period and per advert
  static constexpr float kRefillPrice = 5.0f;  // Gems
};

}  // namespace skylance
