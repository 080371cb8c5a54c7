/*
 * Looks up the controller by tag at start and warns if none results; Destroy works without it.
 */
#include "game/player/PlayerHealth.h"

namespace skylance {

void PlayerHealth::on_start() {
  if (sky::Object* holder = world().find_with_tag("GameController"))
    gameController = holder->get_ref<GameController>();
  if (!gameController) log().warning("Cannot find 'GameController' script");
}

void PlayerHealth::Destroy() {
  if (HP == 0) world().destroy(object());
}

}  // namespace skylance
