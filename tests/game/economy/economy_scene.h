#pragma once
// Shared pieces of the economy tests: the headless services with adverts that are ready at once
// and play for 0.1 s, and a wall clock the test sets.

#include <cstdint>

#include "engine/platform/headless_services.h"
#include "engine/testing/harness.h"

namespace skylance::economy_test {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
// A winter morning of 2026, in 100-ns ticks since 0001-01-01.
inline constexpr int64_t kToday = 639'000'000'000'000'000;

inline sky::Settings advert_settings() {
  sky::Settings s;
  s.adverts.game_id = "skylance-test";
  s.adverts.ready_delay = 0.0f;
  s.adverts.length = 0.1f;
  return s;
}

// A world whose wall clock reads `now` (seconds can be added as the test goes).
struct ClockedWorld {
  ClockedWorld() : services(sky::provide_headless_services(h.world(), advert_settings())) {
    h.world().time().wall_clock = [this] { return now; };
  }
  void advance_clock(int64_t seconds) { now += seconds * kTicksPerSecond; }

  sky::Harness h;
  sky::HeadlessServices services;
  int64_t now = kToday;
};

}  // namespace skylance::economy_test
