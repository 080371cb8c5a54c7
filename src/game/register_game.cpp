/*
 * Passes one registry through the twelve subsystem functions, core first, so a single call fills
 * it. A new subsystem's function must be added to this chain too.
 */
#include "game/register_game.h"

namespace skylance {

void register_game_components(sky::ComponentRegistry& r) {
  register_core_components(r);
  register_player_components(r);
  register_hull_components(r);
  register_scenery_components(r);
  register_flow_components(r);
  register_enemy_components(r);
  register_enemy_mover_components(r);
  register_boss_components(r);
  register_pickup_components(r);
  register_spawning_components(r);
  register_economy_components(r);
  register_settings_components(r);
}

}  // namespace skylance
