#pragma once
// Four Sparkz packs bought with Gems. Pack k costs GemAmount[k - 1] Gems; its Sparkz are the
// argument authored on its button. A balance equal to the price suffices.

#include <vector>

#include "engine/world/world.h"

namespace skylance {

class CoinShop : public sky::Component {
  SKY_COMPONENT(CoinShop)
 public:
  float InbuttonSparkCost = 0.0f;  // not driven
  float SparksToAdd = 0.0f;        // Sparkz of the pack being bought
  float currentSparks = 0.0f;
  float currentgems = 0.0f;
  float Gemcost = 0.0f;          // Gem price of the pack being bought
  std::vector<float> GemAmount;  // Gem prices of packs 1 to 4
  sky::Ref<sky::Object> NotEnoughGems;

  void reflect(sky::Fields& f) override;
  void on_start() override;

  void BuySparks1(float SparkAmount) { BuySparks(1, SparkAmount); }
  void BuySparks2(float SparkAmount) { BuySparks(2, SparkAmount); }
  void BuySparks3(float SparkAmount) { BuySparks(3, SparkAmount); }
  void BuySparks4(float SparkAmount) { BuySparks(4, SparkAmount); }
  void back();

 private:
  void BuySparks(int pack, float SparkAmount);
};

}  // namespace skylance
