#pragma once
// The rewarded-advert flow every offer follows (extra life, doubled reward, free Sparkz, energy):
// initialise the advert service with the game's identifier, then on the player's press show the
// placement "rewardedVideo" if an advert is ready. The outcome comes on a later tick and writes
// one log line; only a finished advert runs the reward.

#include <functional>

#include "engine/core/world.h"

namespace skylance {

inline constexpr const char* kRewardedPlacement = "rewardedVideo";

// With the identifier from the settings, test mode off. Repeating it is harmless.
void init_adverts(sky::World& world);

// Nothing when no advert is ready (or no advert service runs). The reward is dropped when its
// component is gone by the time the outcome arrives (a scene load in between).
void show_rewarded_ad(sky::Component& offer, std::function<void()> reward);

}  // namespace skylance
