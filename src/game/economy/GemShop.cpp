/*
 * Each purchase adds its amount to the stored gem balance; the combo pack then stores its flag.
 */
#include "game/economy/GemShop.h"

#include "game/core/PrefKeys.h"

namespace skylance {

void GemShop::BuyGems(float amount) {
  GemsBought = amount;
  TotalGems = add_to_balance(world().store(), Keys::Gems(), amount);
}

void GemShop::BuyComboPack(float amount) {
  BuyGems(amount);
  write(world().store(), Keys::NoAds(), 1);
}

}  // namespace skylance
