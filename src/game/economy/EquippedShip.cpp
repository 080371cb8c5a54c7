/*
 * Shows the child whose position equals the stored selection and hides the others.
 */
#include "game/economy/EquippedShip.h"

#include "game/core/PrefKeys.h"

namespace skylance {

void EquippedShipDisplay::show_equipped_ship() {
  // Rebuilt on each call, so a changed set of children is picked up.
  shiplist = object().children();
  ShipIndex = read(world().store(), Keys::ShipSelected());
  for (size_t i = 0; i < shiplist.size(); ++i)
    if (shiplist[i]) shiplist[i]->set_active(static_cast<int>(i) == ShipIndex);
}

}  // namespace skylance
