/*
 * Reads the stored Gems, adds the pack and writes the sum back.
 */
#include "game/economy/GemShop.h"

#include "game/core/PrefKeys.h"

namespace skylance {

void GemShop::BuyGems(float amount) {
  GemsBought = amount;
  TotalGems = read(world().store(), Keys::Gems()) + amount;
  write(world().store(), Keys::Gems(), TotalGems);
}

void GemShop::BuyComboPack(float amount) {
  // Shares the plain pack's path, so TotalGems and GemsBought are updated here too.
  BuyGems(amount);
  write(world().store(), Keys::NoAds(), 1);
}

}  // namespace skylance
