/*
 * Claims the pickup first, then turns its ID into one call on the ship controller.
 */
#include "game/pickups/PowerUPs.h"

#include "engine/physics/collider.h"

namespace skylance {

void PowerUPs::on_trigger_enter(sky::Collider& other) {
  // The tag is tested before Collect(), or a collider of something else would use the pickup up.
  if (other.object().tag() != "Player" || !Collect()) return;
  if (auto ship = find_ship_controller(world())) {
    switch (PowerupID) {
      case 0:
        ship->SpeedBoost();
        break;
      case 1:
        ship->ShieldActive();
        break;
      case 2:
        ship->FireRateBoost();
        break;
      default:
        break;
    }
  }
  Remove();
}

}  // namespace skylance
