#pragma once
// The two balance labels, twins: each frame (and when a button asks) they show the stored
// "Sparkz" or "Gems" as the shortest decimal text.

#include "engine/ui/label.h"
#include "engine/world/world.h"

namespace skylance {

class CoinKeeper : public sky::Component {
  SKY_COMPONENT(CoinKeeper)
 public:
  sky::Ref<sky::Label> SparkzText;
  float TotalSparkz = 0.0f;  // not driven

  void reflect(sky::Fields& f) override {
    f("SparkzText", SparkzText);
    f("TotalSparkz", TotalSparkz);
    f.op("RefreshCoin", &CoinKeeper::RefreshCoin);
  }
  void on_frame() override { RefreshCoin(); }
  void RefreshCoin();
};

class GemKeeper : public sky::Component {
  SKY_COMPONENT(GemKeeper)
 public:
  sky::Ref<sky::Label> Gemtext;
  float TotalGem = 0.0f;  // not driven

  void reflect(sky::Fields& f) override {
    f("Gemtext", Gemtext);
    f("TotalGem", TotalGem);
    f.op("RefreshCoin", &GemKeeper::RefreshCoin);
  }
  void on_frame() override { RefreshCoin(); }
  void RefreshCoin();
};

}  // namespace skylance
