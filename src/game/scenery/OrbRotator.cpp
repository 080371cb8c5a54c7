/*
 * Scales the turn by frame time: a 0.1 s frame turns the orb 17 degrees.
 */
#include "game/scenery/OrbRotator.h"

namespace skylance {

void OrbRotator::on_frame() {
  object().rotate({0.0f, speed * time().delta, 0.0f}, sky::Space::self);
}

}  // namespace skylance
