#pragma once
// Registers every game component type with the content registry, one function per subsystem.

#include "engine/core/registry.h"

namespace skylance {

void register_game_components(sky::ComponentRegistry& registry);

void register_core_components(sky::ComponentRegistry& registry);      // core/
void register_player_components(sky::ComponentRegistry& registry);    // player/: flight and power
void register_hull_components(sky::ComponentRegistry& registry);      // player/: hull and abilities
void register_scenery_components(sky::ComponentRegistry& registry);   // scenery/
void register_economy_components(sky::ComponentRegistry& registry);   // economy/
void register_settings_components(sky::ComponentRegistry& registry);  // settings/

}  // namespace skylance
