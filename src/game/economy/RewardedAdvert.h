#pragma once
// The one way the game asks for a rewarded video advert, shared by every offer (energy, free
// coins, the mission's extra life and doubled reward):
//
//   void on_start() override { initialize_adverts(world()); }
//   void ShowRewardedAd() { show_rewarded_advert(*this, &FreeCoinButton::advert_finished); }
//
// The outcome arrives on a later tick and writes one log line: "The ad failed to be shown."
// (error), "The ad was skipped before reaching the end." or "The ad was successfully shown."
// (information). Only a finished advert calls the reward, and only while the offer still exists:
// the handler holds a handle, so an offer gone with its scene is skipped.

#include <functional>
#include <string_view>

#include "engine/world/world.h"

namespace skylance {

inline constexpr std::string_view kRewardedPlacement = "rewardedVideo";

// Initialises the advert service with the game's identifier (a setting), test mode off. Every
// scene with an offer does it again; the service accepts that. No service: nothing happens.
void initialize_adverts(sky::World& world);
// Whether the placement "rewardedVideo" can be shown now.
bool rewarded_advert_ready(sky::World& world);
// Shows the placement when it is ready (returns false and does nothing otherwise); on the outcome
// writes its log line and calls `on_finished` for a finished advert.
bool show_rewarded_advert(sky::World& world, std::function<void()> on_finished);

template <class Offer>
bool show_rewarded_advert(Offer& offer, void (Offer::*reward)()) {
  sky::Ref<Offer> ref = offer.template ref_as<Offer>();
  return show_rewarded_advert(offer.world(), [ref, reward] {
    if (Offer* o = ref.get()) (o->*reward)();
  });
}

}  // namespace skylance
