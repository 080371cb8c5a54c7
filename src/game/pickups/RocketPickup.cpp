#include "game/pickups/RocketPickup.h"

#include "engine/physics/collider.h"
#include "game/enemies/find_tagged.h"

namespace skylance {

void RocketPickup::reflect(sky::Fields& f) {
  f("RocketAmount", RocketAmount);
  f("PickupEffect", PickupEffect);
  f("Player", Player);
  f("PlayerController", PlayerController);
  f("audioManager", audioManager);
}

void RocketPickup::on_start() {
  FindShip();
  audioManager = find_audio_manager(world());
}

void RocketPickup::FindShip() {
  Player = find_tagged_object(world(), "PlayerPointer");
  PlayerController = find_tagged<PlayerController2>(world(), "PlayerPointer");
}

void RocketPickup::on_trigger_enter(sky::Collider& other) {
  if (other.object().tag() != "Player" || !Collect()) return;
  // A pickup made before the ship was (or after it was lost) looks again when it is touched.
  if (!PlayerController) FindShip();
  if (PlayerController) Give(*PlayerController);
  Finish(audioManager, "WeaponPickup", PickupEffect);
}

}  // namespace skylance
