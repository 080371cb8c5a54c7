#pragma once
// The survival panels' run-time clocks: seconds split into hours, minutes and seconds, with a
// carry at every whole 60, so 59.5 s rounded up to 60 reads 0:1:0 and 3725 s reads 1:2:5.

namespace skylance {

struct ClockParts {
  float hour = 0.0f;
  float minute = 0.0f;
  float second = 0.0f;  // keeps the fraction
};

ClockParts split_clock(float seconds);

}  // namespace skylance
