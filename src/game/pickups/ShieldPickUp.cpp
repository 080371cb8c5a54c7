/*
 * Raises the shield once per pickup, and removes the pickup even when no ship is found.
 */
#include "game/pickups/ShieldPickUp.h"

#include "engine/physics/collider.h"

namespace skylance {

void ShieldPickUp::on_start() {
  playerController = find_ship_controller(world());
}

void ShieldPickUp::on_trigger_enter(sky::Collider& other) {
  // This runs before the tag check, so contacts that collect nothing refresh the reference too.
  playerController = find_ship_controller(world());
  if (other.object().tag() != "Player" || !Collect()) return;
  if (playerController) playerController->ShieldActive();
  Remove();
}

}  // namespace skylance
