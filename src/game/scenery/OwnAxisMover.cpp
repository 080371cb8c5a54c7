/*
 * Scales the step by frame time: speed 10 over 0.02 s moves 0.2 units.
 */
#include "game/scenery/OwnAxisMover.h"

namespace skylance {

void OwnAxisMover::on_frame() {
  object().translate({0.0f, 0.0f, speed * time().delta}, sky::Space::self);
}

}  // namespace skylance
