/*
 * Shows the stored survival records. on_start reads them once and sets the score and kill labels,
 * then on_frame rewrites the duration label from the clock parts kept in the fields, so a record
 * stored later does not reach the panel by itself.
 */
#include "game/core/SurvivalModeManager.h"

#include <cmath>

#include "engine/ui/number_text.h"
#include "game/core/PrefKeys.h"
#include "game/core/SurvivalClock.h"

namespace skylance {

void SurvivalModeManager::reflect(sky::Fields& f) {
  f("HighScoreText", HighScoreText);
  f("DurationText", DurationText);
  f("killText", killText);
}

void SurvivalModeManager::on_start() {
  const sky::PrefStore& store = world().store();
  highScore = read(store, Keys::HighScoreSurvival());
  kills = read(store, Keys::MaximumKills());
  if (HighScoreText) HighScoreText->set_text(sky::shortest_text(highScore));
  if (killText) killText->set_text(sky::shortest_text(kills));
  // Kept unrounded here; the split below gets the next whole second, so 59.2 becomes 60 and reads
  // 0:1:0.
  duration = read(store, Keys::LongestDuration());
  // Settled at once, carrying at 60: the panel never shows 0:0:60 or a frame of 0:1:65.
  const ClockParts c = split_clock(duration > 0.0f ? std::ceil(duration) : 0.0f);
  hour = c.hour;
  minute = c.minute;
  second = c.second;
  on_frame();
}

void SurvivalModeManager::on_frame() {
  ConvertToClock = sky::shortest_text(hour) + ":" + sky::shortest_text(minute) + ":" +
                   sky::shortest_text(second);
  if (DurationText) DurationText->set_text(ConvertToClock);
}

}  // namespace skylance
