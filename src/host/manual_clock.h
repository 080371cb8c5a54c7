#pragma once
// A frame clock moved by hand, for tests of pacing: time stands until advance() moves it, and a
// wait jumps it to the time waited for, as if the thread had slept exactly that long.

#include <algorithm>

#include "host/frame_clock.h"

namespace skylance_host {

class ManualClock : public FrameClock {
 public:
  double now() override { return now_; }
  void wait_until(double seconds) override { now_ = std::max(now_, seconds); }
  void advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

}  // namespace skylance_host
