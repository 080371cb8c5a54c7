/*
 * Switches one panel on at creation and off on request.
 */
#include "game/flow/GameEnding.h"

#include "game/core/Panels.h"

namespace skylance {

void GameEnding::on_create() {
  set_shown(GameEndingScene, true);
}
void GameEnding::close() {
  set_shown(GameEndingScene, false);
}

}  // namespace skylance
