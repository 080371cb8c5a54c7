/*
 * Starts the advert service and shows one rewarded placement, turning its later outcome into a log
 * line and, for a finished advert, the reward.
 */
#include "game/core/RewardedAd.h"

#include "engine/platform/ad_service.h"
#include "engine/services/service_registry.h"

namespace skylance {

void init_adverts(sky::World& world) {
  if (auto* ads = world.services().find<sky::AdService>())
    ads->initialize(sky::advert_game_id(world), false);
}

void show_rewarded_ad(sky::Component& offer, std::function<void()> reward) {
  auto* ads = offer.world().services().find<sky::AdService>();
  if (!ads || !ads->is_ready(kRewardedPlacement)) return;
  sky::World& world = offer.world();
  // The outcome arrives when the offer may already be destroyed, so the callback keeps the world
  // and a ref it can test, not the offer itself.
  const sky::Ref<sky::Component> alive = offer.ref_as<sky::Component>();
  ads->show(kRewardedPlacement, [&world, alive, reward = std::move(reward)](sky::AdResult r) {
    switch (r) {
      case sky::AdResult::failed:
        world.log().error("The ad failed to be shown.");
        return;
      case sky::AdResult::skipped:
        world.log().info("The ad was skipped before reaching the end.");
        return;
      case sky::AdResult::finished:
        world.log().info("The ad was successfully shown.");
        if (alive) reward();
        return;
    }
  });
}

}  // namespace skylance
