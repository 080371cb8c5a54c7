/*
 * Scales one random vector from inside the unit sphere by tumble: a vector of length 0.5 with
 * tumble 4 spins at 2 radians per second.
 */
#include "game/scenery/Done_RandomRotator.h"

#include <string>

#include "engine/physics/rigidbody.h"

namespace skylance {

void Done_RandomRotator::on_start() {
  auto* body = object().get<sky::Rigidbody>();
  if (!body) {
    log().warning("Done_RandomRotator on '" + object().path() + "': no Rigidbody to spin");
    return;
  }
  body->angular_velocity = world().random().inside_unit_sphere() * tumble;
}

}  // namespace skylance
