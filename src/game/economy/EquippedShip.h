#pragma once
// The twins that show the equipped ship ("ShipSelected") among the ships that are their own
// children, in catalogue order: ShipActiveManager in a mission, once at creation, and
// HomeMenuShip on the home menu, every frame.
//
// A stored index that names none of the ships (-1, or past the last) is a damaged value: the
// first owned ship is shown instead (ship 0 when none is owned), with one warning in the log, so
// a mission still has a ship to fly. The stored value is left as it is.

#include <vector>

#include "engine/world/world.h"

namespace skylance {

// The equipped ship among `ship_count` ships: "ShipSelected" when it names one of them, else the
// first ship whose "ShipBought" key reads 1, else ship 0. With no ships at all, the stored value.
struct EquippedShip {
  int index = 0;          // the ship to show and fly
  int stored = 0;         // "ShipSelected" as read
  bool fallback = false;  // the stored value named no ship
};
EquippedShip equipped_ship(const sky::PrefStore& store, int ship_count);

// What the twins share: `shiplist` is built from the children of the object, the equipped ship is
// read into `ShipIndex`, and only that child is shown.
class EquippedShipDisplay : public sky::Component {
  SKY_COMPONENT_BASE(EquippedShipDisplay)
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

 private:
  bool warned_ = false;  // about the damaged value `warned_about_`
  int warned_about_ = 0;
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
