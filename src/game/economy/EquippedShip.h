#pragma once
// The twins that show the equipped ship ("ShipSelected") among the ships that are their own
// children, in catalogue order: ShipActiveManager in a mission, once at creation, and
// HomeMenuShip on the home menu, every frame.

#include <vector>

#include "engine/core/world.h"

namespace skylance {

// Builds `shiplist` from the children of `holder`, reads "ShipSelected" into `ShipIndex` and
// shows only that child (none when no child has that index). An object already in the right
// state is left alone, so its effects and sounds do not restart.
void show_equipped_ship(sky::Object& holder, std::vector<sky::Ref<sky::Object>>& shiplist,
                        int& ShipIndex);

class ShipActiveManager : public sky::Component {
  SKY_COMPONENT(ShipActiveManager)
 public:
  std::vector<sky::Ref<sky::Object>> shiplist;
  int ShipIndex = 0;

  void reflect(sky::Fields& f) override {
    f("shiplist", shiplist);
    f("ShipIndex", ShipIndex);
  }
  void on_create() override { show_equipped_ship(object(), shiplist, ShipIndex); }
};

class HomeMenuShip : public sky::Component {
  SKY_COMPONENT(HomeMenuShip)
 public:
  std::vector<sky::Ref<sky::Object>> shiplist;
  int ShipIndex = 0;

  void reflect(sky::Fields& f) override {
    f("shiplist", shiplist);
    f("ShipIndex", ShipIndex);
  }
  void on_frame() override { show_equipped_ship(object(), shiplist, ShipIndex); }
};

}  // namespace skylance
