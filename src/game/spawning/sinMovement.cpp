/*
 * Turns a step counter into a sine-shaped sideways velocity and moves the object by it on each
 * physics step.
 */
#include "game/spawning/sinMovement.h"

#include "engine/math/det_math.h"

namespace skylance {

void sinMovement::reflect(sky::Fields& f) {
  f("speed", speed);
  f("MaxWaveSpread", MaxWaveSpread);
  f("Spread", Spread);
  f("Startvalue", Startvalue);
  f("TotalValue", TotalValue);
  f("increament", increament);
}

void sinMovement::on_start() {
  // Replaces any value that came in through reflect.
  increament = 0.016666668f;
}

void sinMovement::on_physics_step() {
  Startvalue += increament;
  TotalValue = Startvalue;
  MaxWaveSpread = Spread * sky::sin(Startvalue * speed);
  object().translate({MaxWaveSpread * time().delta, 0.0f, 0.0f});
}

}  // namespace skylance
