/*
 * Wraps the advert service for the economy's offers: start it, ask whether a rewarded advert is
 * ready, show one. Each function looks the service up anew, and without one it does nothing or
 * returns false.
 */
#include "game/economy/RewardedAdvert.h"

#include <utility>

#include "engine/platform/ad_service.h"
#include "engine/services/service_registry.h"

namespace skylance {

void initialize_adverts(sky::World& world) {
  if (auto* ads = world.services().find<sky::AdService>())
    ads->initialize(sky::advert_game_id(world), false);
}

bool rewarded_advert_ready(sky::World& world) {
  auto* ads = world.services().find<sky::AdService>();
  return ads && ads->is_ready(kRewardedPlacement);
}

// True means the advert was asked for, not watched: a failed or skipped one ends in a log line
// without calling on_finished. Whatever on_finished captures must still exist when the outcome
// arrives.
bool show_rewarded_advert(sky::World& world, std::function<void()> on_finished) {
  auto* ads = world.services().find<sky::AdService>();
  if (!ads || !ads->is_ready(kRewardedPlacement)) return false;
  // The world outlives its scenes and its services, so the handler may keep it.
  ads->show(kRewardedPlacement,
            [&world, on_finished = std::move(on_finished)](sky::AdResult result) {
              switch (result) {
                case sky::AdResult::failed:
                  world.log().error("The ad failed to be shown.");
                  break;
                case sky::AdResult::skipped:
                  world.log().info("The ad was skipped before reaching the end.");
                  break;
                case sky::AdResult::finished:
                  world.log().info("The ad was successfully shown.");
                  on_finished();
                  break;
              }
            });
  return true;
}

}  // namespace skylance
