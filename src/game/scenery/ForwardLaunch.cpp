/*
 * Finds the body once and sets its velocity from the heading at start.
 */
#include "game/scenery/ForwardLaunch.h"

#include <string>

namespace skylance {

void ForwardLaunch::on_start() {
  rb = object().get_ref<sky::Rigidbody>();
  if (!rb) {
    // type_name() is used because several components share this base.
    log().warning(std::string(type_name()) + " on '" + object().path() +
                  "': no Rigidbody to launch, the object stays where it is");
    return;
  }
  rb->velocity = object().forward() * speed;
}

}  // namespace skylance
