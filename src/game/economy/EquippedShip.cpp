/*
 * Picks the ship from the saved selection, or from the bought flags when that names none, then
 * activates that child and deactivates its siblings.
 */
#include "game/economy/EquippedShip.h"

#include <string>

#include "game/core/PrefKeys.h"

namespace skylance {

EquippedShip equipped_ship(const sky::PrefStore& store, int ship_count) {
  EquippedShip e;
  e.index = e.stored = read(store, Keys::ShipSelected());
  // With 3 ships, 0 to 2 return here while -1 and 3 go on to the search. An empty list returns
  // without the fallback flag, so it logs no warning.
  if (ship_count <= 0 || (e.stored >= 0 && e.stored < ship_count)) return e;
  e.fallback = true;
  e.index = 0;
  for (int i = 0; i < ship_count; ++i) {
    if (read(store, Keys::ShipBought(i)) == 1) {
      e.index = i;
      break;
    }
  }
  return e;
}

void EquippedShipDisplay::show_equipped_ship() {
  shiplist = object().children();
  const EquippedShip e = equipped_ship(world().store(), static_cast<int>(shiplist.size()));
  ShipIndex = e.index;
  // This can run every frame, so a bad value is logged once, and again only after a different one
  // was logged.
  if (e.fallback && !(warned_ && warned_about_ == e.stored)) {
    warned_ = true;
    warned_about_ = e.stored;
    const bool owned = read(world().store(), Keys::ShipBought(e.index)) == 1;
    log().warning("\"ShipSelected\" is " + std::to_string(e.stored) + ", which names none of the " +
                  std::to_string(shiplist.size()) + " ships of '" + object().path() +
                  "': showing ship " + std::to_string(e.index) +
                  (owned ? ", the first owned" : ", the first (none is owned)"));
  }
  for (size_t i = 0; i < shiplist.size(); ++i)
    if (shiplist[i]) shiplist[i]->set_active(static_cast<int>(i) == ShipIndex);
}

}  // namespace skylance
