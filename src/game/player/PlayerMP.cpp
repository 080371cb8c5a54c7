#include "game/player/PlayerMP.h"

#include <cmath>

#include "engine/math/math.h"
#include "game/core/PrefKeys.h"
#include "game/player/PlayerController2.h"

namespace skylance {

void PlayerMP::reflect(sky::Fields& f) {
  f("PlayerPowerPoint", PlayerPowerPoint);
  f("PowerBar", PowerBar);
  f("currentpower", currentpower);
  f("SpeedBoostButton", SpeedBoostButton);
  f("DoubleFireButton", DoubleFireButton);
  f("isUsingPower", isUsingPower);
  f.op("AddMP", &PlayerMP::AddMP);
}

void PlayerMP::on_start() {
  if (auto* ship = world().find_component<PlayerController2>()) {
    playerController = ship->ref_as<PlayerController2>();
    index = ship->index;
  }
  currentpower = PlayerPowerPoint;
  abilityDuration = read(world().store(), Keys::PlayerAbility(index));
  powerRatio = PlayerPowerPoint / abilityDuration;
}

void PlayerMP::on_physics_step() {
  const bool full = currentpower >= PlayerPowerPoint;
  if (SpeedBoostButton) SpeedBoostButton->set_active(full);
  if (DoubleFireButton) DoubleFireButton->set_active(full);

  // The count goes on while no power is used, so a boost's first tick can come at its first step.
  time += 1.0f;
  if (time >= kStepsPerTick && isUsingPower) {
    time = 0.0f;
    // An ability duration of 0 makes the ratio infinite (or not a number): the tick empties the
    // bar to 0 rather than to minus infinity, which no pickup could ever refill.
    currentpower = std::isfinite(powerRatio) ? currentpower - powerRatio : 0.0f;
  }

  if (isUsingPower && PowerBar) {
    const float t = world().time().physics_step * LerpSpeed;
    PowerBar->set_fill_amount(sky::lerp(PowerBar->fill_amount, fill(), t));
  }
}

void PlayerMP::AddMP(float newcurrentpower) {
  if (!(currentpower < PlayerPowerPoint) || isUsingPower) return;
  currentpower += newcurrentpower;
  if (PowerBar) PowerBar->set_fill_amount(fill());
}

// A bar authored with no full power shows empty rather than not-a-number.
float PlayerMP::fill() const {
  return PlayerPowerPoint > 0.0f ? currentpower / PlayerPowerPoint : 0.0f;
}

}  // namespace skylance
