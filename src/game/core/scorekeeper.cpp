/*
 * Reads the stored campaign best once at start; a later record does not refresh the label.
 */
#include "game/core/scorekeeper.h"

#include "engine/ui/number_text.h"
#include "game/core/PrefKeys.h"

namespace skylance {

void scorekeeper::on_start() {
  if (HighScoreText)
    HighScoreText->set_text(sky::shortest_text(read(world().store(), Keys::HighScore())));
}

}  // namespace skylance
