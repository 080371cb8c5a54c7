/*
 * Each frame the bar's fill decides whether a blink clock runs or resets, and the clock's phase
 * switches the warning object.
 */
#include "game/player/HullWarning.h"

#include <cmath>

namespace skylance {

void HullWarning::reflect(sky::Fields& f) {
  f("HullBar", HullBar);
  f("Warning", Warning);
  f("Threshold", Threshold);
  f("BlinkRate", BlinkRate);
}

void HullWarning::on_start() {
  if (Warning) Warning->set_active(false);
}

void HullWarning::on_frame() {
  if (!Warning) return;
  // A missing bar counts as not low, so the warning stays hidden.
  const bool low = HullBar && HullBar->fill() <= Threshold;
  // Restarting from 0 makes every new warning begin lit; at BlinkRate 2 it shows for 0.35 s, then
  // hides for 0.15 s.
  clock_ = low ? clock_ + time().unscaled_delta : 0.0f;
  // On for the first 70% of each blink.
  const float phase = clock_ * BlinkRate - std::floor(clock_ * BlinkRate);
  Warning->set_active(low && phase < 0.7f);
}

}  // namespace skylance
