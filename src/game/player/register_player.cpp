/*
 * Adds the touch pad, the fire area, the flight band markers, both controllers and the power bar
 * to the registry passed in. Types are named as template arguments, so their headers are included
 * here.
 */
#include "game/player/PlayerController.h"
#include "game/player/PlayerController2.h"
#include "game/player/PlayerMP.h"
#include "game/player/SimpleTouchPad.h"
#include "game/player/TouchAreaButton.h"
#include "game/player/xmin.h"
#include "game/player/zmax.h"
#include "game/player/zmin.h"
#include "game/register_game.h"

namespace skylance {

void register_player_components(sky::ComponentRegistry& r) {
  r.add<SimpleTouchPad>();
  r.add<TouchAreaButton>();
  r.add<zmin>();
  r.add<zmax>();
  r.add<xmin>();
  r.add<PlayerController2>();
  r.add<PlayerMP>();
  r.add<PlayerController>();
}

}  // namespace skylance
