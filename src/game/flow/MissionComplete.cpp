/*
 * The button and the free function share one path, which resets the time scale before it requests
 * the scene.
 */
#include "game/flow/MissionComplete.h"

#include "engine/content/scene_manager.h"

namespace skylance {

void load_main_menu(sky::World& world) {
  world.time().time_scale = 1.0f;
  world.scenes().load("MainMenu");
}

void MissionComplete::MainMenu() {
  load_main_menu(world());
}

}  // namespace skylance
