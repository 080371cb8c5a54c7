#include "game/player/AbilityButtons.h"

namespace skylance {

void AbilityButtons::on_start() {
  if (auto* ship = world().find_component<PlayerController2>())
    playercontroller = ship->ref_as<PlayerController2>();
}

// Later fingers do not take the button, but each of their presses still fires.
void AbilityButtons::on_pointer_down(const sky::PointerEvent& e) {
  HeldTouchArea::on_pointer_down(e);
  PlayerController2* ship = playercontroller.get();
  if (!ship) return;
  if (RocketOne) ship->RocketOneFire();
  if (RocketTwo) ship->RocketTwoFire();
  if (Speedboost) ship->SpeedBoost();
  if (DoubleFire) ship->FireRateBoost();
}

}  // namespace skylance
