/*
 * Adds the twelve economy component types to the registry it is handed; a new component needs its
 * header included above and its own add line, and one header may supply several types.
 */
#include "game/economy/BalanceKeepers.h"
#include "game/economy/CoinShop.h"
#include "game/economy/EnergyManager.h"
#include "game/economy/EnergyPanel.h"
#include "game/economy/EquippedShip.h"
#include "game/economy/FreeCoinButton.h"
#include "game/economy/GemShop.h"
#include "game/economy/ShipSelection.h"
#include "game/economy/ShipUpgrade.h"
#include "game/economy/modelShip.h"
#include "game/register_game.h"

namespace skylance {

void register_economy_components(sky::ComponentRegistry& r) {
  r.add<EnergyManager>();
  r.add<EnergyPanel>();
  r.add<FreeCoinButton>();
  r.add<CoinShop>();
  r.add<GemShop>();
  r.add<CoinKeeper>();
  r.add<GemKeeper>();
  r.add<modelShip>();
  r.add<ShipSelection>();
  r.add<ShipActiveManager>();
  r.add<HomeMenuShip>();
  r.add<ShipUpgrade>();
}

}  // namespace skylance
