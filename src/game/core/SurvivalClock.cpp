/*
 * Peels whole hours, then whole minutes, off a count of seconds.
 */
#include "game/core/SurvivalClock.h"

#include <cmath>

namespace skylance {

ClockParts split_clock(double seconds) {
  ClockParts c;
  // Written negated so that NaN, like zero and negatives, gives 0:0:0.
  if (!(seconds > 0.0)) return c;
  const double hours = std::floor(seconds / 3600.0);
  const double rest = seconds - hours * 3600.0;
  const double minutes = std::floor(rest / 60.0);
  c.hour = static_cast<float>(hours);
  c.minute = static_cast<float>(minutes);
  c.second = static_cast<float>(rest - minutes * 60.0);
  return c;
}

}  // namespace skylance
