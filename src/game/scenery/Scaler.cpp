/*
 * Adds equal amounts to x and z: Multiplier 2 over 0.1 s adds 0.2 to each.
 */
#include "game/scenery/Scaler.h"

namespace skylance {

void Scaler::on_frame() {
  Scale = object().local_scale();
  const float grow = Multiplier * time().delta;
  Scale.x += grow;
  Scale.z += grow;
  object().set_local_scale(Scale);
}

}  // namespace skylance
