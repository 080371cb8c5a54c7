#pragma once
#include <cstdint>
#include <functional>

namespace sky {

// The world's clocks. All durations are seconds.
struct Time {
  // Scaled frame time seen by components; inside a physics step it is `physics_step`.
  float delta = 0.0f;
  float unscaled_delta = 0.0f;
  float physics_step = 0.02f;  // length of one physics step, seconds (a setting)
  float time_scale = 1.0f;     // 0 freezes physics, routines and the game clock
  double game_clock = 0.0;     // scaled seconds since launch; never reset by a scene load
  double physics_clock = 0.0;  // physics steps taken × step length since launch
  int64_t frame = 0;           // frames ticked since launch
  bool in_physics_step = false;

  // Local wall-clock time as 100-ns ticks since 0001-01-01 00:00. Injectable for tests.
  std::function<int64_t()> wall_clock;
  int64_t now_ticks() const;
};

// Ticks for the machine's local time zone.
int64_t local_wall_clock_ticks();

}  // namespace sky
