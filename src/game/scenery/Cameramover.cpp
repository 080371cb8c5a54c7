#include "game/scenery/Cameramover.h"

#include <string>

#include "engine/physics/rigidbody.h"

namespace skylance {

void Cameramover::on_frame() {
  if (switcher_running_) return;
  switcher_running_ = true;
  ++switchers_started_;
  start_routine(switcher());
}

sky::Routine Cameramover::switcher() {
  co_await sky::wait_seconds(0.0f);  // first applied in the frame after the one that started it
  for (;;) {
    apply();
    co_await sky::next_frame();
  }
}

void Cameramover::apply() {
  object().set_position({0.0f, speed, 0.0f});
  if (auto* body = object().get<sky::Rigidbody>()) {
    body->angular_velocity = {0.0f, speed, 0.0f};
  } else if (!warned_no_body_) {
    warned_no_body_ = true;  // once: the rig is still held in place every frame
    log().warning("Cameramover on '" + object().path() + "': no Rigidbody to spin");
  }
}

}  // namespace skylance
