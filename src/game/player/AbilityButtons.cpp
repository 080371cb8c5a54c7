#include "game/player/AbilityButtons.h"

namespace skylance {

void AbilityButtons::on_start() {
  if (auto* ship = world().find_component<PlayerController2>())
    playercontroller = ship->ref_as<PlayerController2>();
}

void AbilityButtons::on_pointer_down(const sky::PointerEvent& e) {
  // The first touch owns the button, as it owns the fire area; later fingers still press it.
  if (!touched) {
    touched = true;
    canFire = true;
    pointerID = e.id;
  }
  PlayerController2* ship = playercontroller.get();
  if (!ship) return;
  if (RocketOne) ship->RocketOneFire();
  if (RocketTwo) ship->RocketTwoFire();
  if (Speedboost) ship->SpeedBoost();
  if (DoubleFire) ship->FireRateBoost();
}

void AbilityButtons::on_pointer_up(const sky::PointerEvent& e) {
  if (!touched || e.id != pointerID) return;
  canFire = false;
  touched = false;
}

void AbilityButtons::on_disable() {
  canFire = false;
  touched = false;
}

}  // namespace skylance
