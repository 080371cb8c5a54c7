#pragma once
// The page's frame clock: the browser's high-resolution clock (emscripten_get_now, milliseconds
// since the page opened). It never waits: the browser's animation frames pace the page.

#include <emscripten/emscripten.h>

#include "host/frame_clock.h"

namespace skylance_web {

class BrowserClock : public skylance_host::FrameClock {
 public:
  BrowserClock() : start_ms_(emscripten_get_now()) {}
  double now() override { return (emscripten_get_now() - start_ms_) * 1e-3; }
  void wait_until(double) override {}

 private:
  double start_ms_;
};

}  // namespace skylance_web
