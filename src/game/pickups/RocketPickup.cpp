#include "game/pickups/RocketPickup.h"

#include "engine/physics/collider.h"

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
  sky::Object* ship = world().find_with_tag("PlayerPointer");
  Player = ship ? ship->ref() : sky::Ref<sky::Object>();
  PlayerController = ship ? ship->get_ref<PlayerController2>() : sky::Ref<PlayerController2>();
}

void RocketPickup::on_trigger_enter(sky::Collider& other) {
  if (other.object().tag() != "Player" || !Collect()) return;
  // A pickup made before the ship was (or after it was lost) looks again when it is touched.
  if (!PlayerController) FindShip();
  if (PlayerController) Give(*PlayerController);
  Finish(audioManager, "WeaponPickup", PickupEffect);
}

}  // namespace skylance
