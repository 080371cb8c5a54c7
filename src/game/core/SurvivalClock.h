#pragma once
// The survival panels' run-time clocks: seconds split into hours, minutes and seconds, with a
// carry at every whole 60, so 59.5 s rounded up to 60 reads 0:1:0 and 3725 s reads 1:2:5.

namespace skylance {

struct ClockParts {
  float hour = 0.0f;
  float minute = 0.0f;
  float second = 0.0f;  // keeps the fraction
};

// Worked out in double precision, so the seconds carry no noise of the subtraction: 92.48 s is
// 0 hours, 1 minute and 32.48 seconds, not 32.479996.
ClockParts split_clock(double seconds);

}  // namespace skylance
