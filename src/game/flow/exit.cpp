/*
 * Forwards the button to quit_game, which asks the display service to quit instead of ending the
 * process itself.
 */
#include "game/flow/exit.h"

#include "engine/platform/display.h"
#include "engine/services/service_registry.h"

namespace skylance {

void quit_game(sky::World& world) {
  if (auto* display = world.services().find<sky::Display>()) display->request_quit();
}

void exit::ExitOnClick() {
  quit_game(world());
}

}  // namespace skylance
