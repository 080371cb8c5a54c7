#include "game/economy/EquippedShip.h"

#include "game/core/PrefKeys.h"

namespace skylance {

void show_equipped_ship(sky::Object& holder, std::vector<sky::Ref<sky::Object>>& shiplist,
                        int& ShipIndex) {
  shiplist = holder.children();
  ShipIndex = read(holder.world().store(), Keys::ShipSelected());
  for (size_t i = 0; i < shiplist.size(); ++i)
    if (shiplist[i]) shiplist[i]->set_active(static_cast<int>(i) == ShipIndex);
}

}  // namespace skylance
