/*
 * Adds the four settings components to the registry it is given, one add call for each class.
 */
#include "game/register_game.h"
#include "game/settings/Resolution.h"
#include "game/settings/Settings.h"
#include "game/settings/framerate.h"
#include "game/settings/resetGame.h"

namespace skylance {

void register_settings_components(sky::ComponentRegistry& r) {
  r.add<Settings>();
  r.add<Resolution>();
  r.add<framerate>();
  r.add<resetGame>();
}

}  // namespace skylance
