/*
 * Stamps a waiting routine with the earliest game clock and frame in which it may resume.
 */
#include "engine/core/routine.h"

#include "engine/core/time.h"

namespace sky {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wake_clock = p.time->game_clock + static_cast<double>(seconds);
  p.wake_frame = p.time->frame + 1;
}

}  // namespace sky
