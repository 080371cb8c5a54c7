#pragma once
// Registers every game component type with the content registry, one function per subsystem.

#include "engine/core/registry.h"

namespace skylance {

void register_game_components(sky::ComponentRegistry& registry);

void register_core_components(sky::ComponentRegistry& registry);     // core/
void register_player_components(sky::ComponentRegistry& registry);   // player/: flight and power
void register_hull_components(sky::ComponentRegistry& registry);     // player/: hull and abilities
void register_scenery_components(sky::ComponentRegistry& registry);  // scenery/
void register_flow_components(sky::ComponentRegistry& registry);     // flow/
void register_enemy_components(sky::ComponentRegistry& registry);    // enemies/: hulls, guns, shots
void register_pickup_components(sky::ComponentRegistry& registry);   // pickups/
void register_spawning_components(sky::ComponentRegistry& registry);  // spawning/

// enemies/: the movers and aimed guns, and the main boss
void register_enemy_mover_components(sky::ComponentRegistry& registry);
void register_boss_components(sky::ComponentRegistry& registry);
void register_core_components(sky::ComponentRegistry& registry);      // core/
void register_player_components(sky::ComponentRegistry& registry);    // player/: flight and power
void register_hull_components(sky::ComponentRegistry& registry);      // player/: hull and abilities
void register_scenery_components(sky::ComponentRegistry& registry);   // scenery/
void register_economy_components(sky::ComponentRegistry& registry);   // economy/
void register_settings_components(sky::ComponentRegistry& registry);  // settings/

}  // namespace skylance
