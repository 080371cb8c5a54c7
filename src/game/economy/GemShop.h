#pragma once
// Gem packs, granted when their button is pressed (a purchase service stands behind them later),
// and the combo pack, which also sets "NoAds".

#include "engine/world/world.h"

namespace skylance {

class GemShop : public sky::Component {
  SKY_COMPONENT(GemShop)
 public:
  float TotalGems = 0.0f;   // the balance written last
  float GemsBought = 0.0f;  // the amount of the last pack

  void reflect(sky::Fields& f) override {
    f("TotalGems", TotalGems);
    f("GemsBought", GemsBought);
    f.op("BuyGems", &GemShop::BuyGems);
    f.op("BuyComboPack", &GemShop::BuyComboPack);
  }
  void BuyGems(float amount);
  void BuyComboPack(float amount);
};

}  // namespace skylance
