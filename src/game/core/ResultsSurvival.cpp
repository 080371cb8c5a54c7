#include "game/core/ResultsSurvival.h"

#include <cmath>

#include "engine/ui/number_text.h"
#include "game/core/FindByType.h"
#include "game/core/PrefKeys.h"
#include "game/core/SurvivalClock.h"
#include "game/flow/AdManager.h"

namespace skylance {

void ResultsSurvival::reflect(sky::Fields& f) {
  f("ScoreText", ScoreText);
  f("coinText", coinText);
  f("killText", killText);
  f("TimeText", TimeText);
}

void ResultsSurvival::on_start() {
  admanager = find_by_type<AdManager>(world());
  gamecontroller = find_by_type<GameController>(world());
  if (gamecontroller) Time = gamecontroller->CurrentTimeCount;
  // The run time is a count of physics steps: hundredths are all the fraction there is.
  const ClockParts c = split_clock(std::round(static_cast<double>(Time) * 100.0) / 100.0);
  hour = c.hour;
  minute = c.minute;
  second = c.second;
  // The run's coins went into the balance one by one as they were picked up: shown, not paid.
  coins = admanager ? admanager->TotalCoins : gamecontroller ? gamecontroller->Sparkz : 0.0f;
  availableCoin = read(world().store(), Keys::Sparkz());
  if (coinText) coinText->set_text(sky::shortest_text(coins));
  on_frame();
}

void ResultsSurvival::on_frame() {
  // Read again every frame while shown: a kill that lands on the frame the panel opens still
  // counts, so the panel ends on the score and kills the HUD ends on.
  if (gamecontroller) {
    kills = gamecontroller->TotalKills;
    score = gamecontroller->score;
  }
  if (ScoreText) ScoreText->set_text(sky::shortest_text(score));
  if (killText) killText->set_text(sky::shortest_text(kills));
  TimeStamp = sky::shortest_text(hour) + " : " + sky::shortest_text(minute) + " : " +
              sky::shortest_text(second);
  if (TimeText) TimeText->set_text(TimeStamp);
}

}  // namespace skylance
