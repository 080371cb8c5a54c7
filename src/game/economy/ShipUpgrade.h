#pragma once
// A small leftover of the ship screen: counters of its own that nothing reads or stores. Its
// design also names a private `isBought` flag that nothing sets or reads; it is left out.

#include "engine/world/world.h"

namespace skylance {

class ShipUpgrade : public sky::Component {
  SKY_COMPONENT(ShipUpgrade)
 public:
  void reflect(sky::Fields& f) override {
    f.op("Upgrade", &ShipUpgrade::Upgrade);
    f.op("Buy", &ShipUpgrade::Buy);
  }
  void Upgrade() {
    CurrentBalance -= CurrentUpgradeCost;
    playerlevel += 1;
  }
  void Buy() { CurrentBalance -= ShipCost; }

 private:
  int CurrentUpgradeCost = 0;
  int CurrentBalance = 0;
  int ShipCost = 0;
  int playerlevel = 0;
};

}  // namespace skylance
