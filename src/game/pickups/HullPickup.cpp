/*
 * Looks up the shared references at start and passes contacts by the tagged object on to the
 * derived pickup.
 */
#include "game/pickups/HullPickup.h"

#include "engine/physics/collider.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

void HullPickup::reflect_shared(sky::Fields& f) {
  f("SparkzValue", SparkzValue);
  f("gameController", gameController);
  f("PickUpEffect", PickUpEffect);
  f("audioManager", audioManager);
}

void HullPickup::on_start() {
  audioManager = find_audio_manager(world());
  gameController = find_game_controller(world());
}

// The pickup is not claimed here: PickUp has to call Collect() itself, once it has found the
// component it needs.
void HullPickup::on_trigger_enter(sky::Collider& other) {
  if (other.object().tag() == "Player") PickUp(other);
}

}  // namespace skylance
