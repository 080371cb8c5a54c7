#pragma once
// The twins that show the equipped ship ("ShipSelected") among the ships that are their own
// children, in catalogue order: ShipActiveManager in a mission, once at creation, and
// HomeMenuShip on the home menu, every frame.

#include <vector>

#include "engine/core/world.h"

namespace skylance {

// What the twins share: `shiplist` is built from the children of the object, "ShipSelected" is
// read into `ShipIndex`, and only that child is shown (none when no child has that index).
class EquippedShipDisplay : public sky::Component {
 public:
  std::vector<sky::Ref<sky::Object>> shiplist;
  int ShipIndex = 0;

  void reflect(sky::Fields& f) override {
    f("shiplist", shiplist);
    f("ShipIndex", ShipIndex);
  }

 protected:
  // An object already in the right state is left alone, so its effects and sounds do not
  // restart.
  void show_equipped_ship();
};

class ShipActiveManager : public EquippedShipDisplay {
  SKY_COMPONENT(ShipActiveManager)
 public:
  void on_create() override { show_equipped_ship(); }
};

class HomeMenuShip : public EquippedShipDisplay {
  SKY_COMPONENT(HomeMenuShip)
 public:
  void on_frame() override { show_equipped_ship(); }
};

}  // namespace skylance
