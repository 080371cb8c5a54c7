#pragma once
// A small built-in scene run headless: a spawner fires shots at drifting targets, triggers remove
// what they hit, and the report says what happened. It exercises the engine end to end until the
// game's own scenes run through the same command.

#include <cstdint>

namespace sky {

struct DemoOptions {
  double seconds = 10.0;
  uint64_t seed = 1;
};

int run_demo(const DemoOptions& options);

}  // namespace sky
