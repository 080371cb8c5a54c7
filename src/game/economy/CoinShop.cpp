/*
 * Sells Sparkz for Gems: the four button operations feed one purchase routine, which reads both
 * balances afresh from the store, compares the Gems with the pack's price, then either changes
 * both balances or shows the NotEnoughGems object until back hides it.
 */
#include "game/economy/CoinShop.h"

#include <string>

#include "game/core/PrefKeys.h"

namespace skylance {

void CoinShop::reflect(sky::Fields& f) {
  f("InbuttonSparkCost", InbuttonSparkCost);
  f("SparksToAdd", SparksToAdd);
  f("currentSparks", currentSparks);
  f("currentgems", currentgems);
  f("Gemcost", Gemcost);
  f("GemAmount", GemAmount);
  f("NotEnoughGems", NotEnoughGems);
  // The rule (not a bare size check) so the error names the shop's object too.
  f.need("GemAmount", [this] {
    return GemAmount.size() >= 4
               ? std::string()
               : "must hold the 4 pack prices, has " + std::to_string(GemAmount.size());
  });
  f.op("BuySparks1", &CoinShop::BuySparks1);
  f.op("BuySparks2", &CoinShop::BuySparks2);
  f.op("BuySparks3", &CoinShop::BuySparks3);
  f.op("BuySparks4", &CoinShop::BuySparks4);
  f.op("back", &CoinShop::back);
}

void CoinShop::on_start() {
  back();
}

void CoinShop::back() {
  if (NotEnoughGems) NotEnoughGems->set_active(false);
}

void CoinShop::BuySparks(int pack, float SparkAmount) {
  // Pack 1 maps to index 0. A pack of 0 would wrap to a huge size_t, so the single check below
  // rejects both ends.
  const auto price = static_cast<size_t>(pack - 1);
  if (price >= GemAmount.size()) {  // only a shop built in code can lack its prices
    log().warning("CoinShop on '" + object().path() + "' has no price for pack " +
                  std::to_string(pack));
    return;
  }
  SparksToAdd = SparkAmount;
  Gemcost = GemAmount[price];
  sky::PrefStore& store = world().store();
  currentSparks = read(store, Keys::Sparkz());
  currentgems = read(store, Keys::Gems());
  if (currentgems >= Gemcost) {
    currentSparks = add_to_balance(store, Keys::Sparkz(), SparksToAdd);
    // The charge is an addition with the sign turned: 12 Gems and a price of 10 leave 2.
    currentgems = add_to_balance(store, Keys::Gems(), -Gemcost);
  } else if (NotEnoughGems) {
    NotEnoughGems->set_active(true);
  }
}

}  // namespace skylance
