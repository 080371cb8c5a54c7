/*
 * Adds the concrete pickups to the registry; the shared bases are left out, as only the derived
 * types carry SKY_COMPONENT.
 */
#include "game/pickups/GemPickup.h"
#include "game/pickups/HPUP.h"
#include "game/pickups/MPUP.h"
#include "game/pickups/PowerUPs.h"
#include "game/pickups/RocketPickup.h"
#include "game/pickups/ShieldPickUp.h"
#include "game/register_game.h"

namespace skylance {

void register_pickup_components(sky::ComponentRegistry& r) {
  r.add<HPUP>();
  r.add<MPUP>();
  r.add<GemPickup>();
  r.add<ShieldPickUp>();
  r.add<RocketTypeOnePickup>();
  r.add<RocketTypeTwoPickup>();
  r.add<PowerUPs>();
}

}  // namespace skylance
