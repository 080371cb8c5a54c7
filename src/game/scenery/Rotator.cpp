/*
 * Scales the turn by frame time: 90 degrees per second over 0.1 s gives 9 degrees.
 */
#include "game/scenery/Rotator.h"

namespace skylance {

void Rotator::on_frame() {
  object().rotate({0.0f, 0.0f, RotationSpeed * time().delta}, sky::Space::self);
}

}  // namespace skylance
