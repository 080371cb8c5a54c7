#include "engine/testing/harness.h"

#include <cmath>

namespace sky {

Harness::Harness(WorldOptions options, float frame_seconds)
    : world_(std::make_unique<World>(options)),
      log_(std::make_unique<LogCapture>(world_->log())),
      frame_(frame_seconds) {}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) world_->tick(frame_);
}

void Harness::seconds(float s) {
  // A little slack so that 1 s at 1/60 s is 60 frames, not 61 from rounding.
  frames(static_cast<int>(std::ceil(s / frame_ - 1e-4f)));
}

void Harness::press(int id, glm::vec2 p) {
  world_->pointer_down(id, p);
  frames(1);
}

void Harness::drag(int id, glm::vec2 p) {
  world_->pointer_drag(id, p);
  frames(1);
}

void Harness::release(int id, glm::vec2 p) {
  world_->pointer_up(id, p);
  frames(1);
}

}  // namespace sky
