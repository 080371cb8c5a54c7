#include "game/core/SurvivalClock.h"

#include <cmath>

namespace skylance {

ClockParts split_clock(float seconds) {
  ClockParts c;
  if (!(seconds > 0.0f)) return c;
  c.hour = std::floor(seconds / 3600.0f);
  const float rest = seconds - c.hour * 3600.0f;
  c.minute = std::floor(rest / 60.0f);
  c.second = rest - c.minute * 60.0f;
  return c;
}

}  // namespace skylance
