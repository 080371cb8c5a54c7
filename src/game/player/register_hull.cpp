/*
 * Adds the hull-side player component types to the registry the caller passes in, one call per
 * type.
 */
#include "game/player/AbilityButtons.h"
#include "game/player/HomingMissilePlayer.h"
#include "game/player/HullWarning.h"
#include "game/player/MiniDroneFollow.h"
#include "game/player/PlayerHP.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerShot.h"
#include "game/player/shield.h"
#include "game/register_game.h"

namespace skylance {

void register_hull_components(sky::ComponentRegistry& r) {
  r.add<PlayerHP>();
  // Stays registered though no game code drives it, since buttons or content may use its
  // operations.
  r.add<PlayerHealth>();
  r.add<shield>();
  r.add<AbilityButtons>();
  r.add<HomingMissilePlayer>();
  r.add<MiniDroneFollow>();
  r.add<PlayerShot>();
  r.add<HullWarning>();
}

}  // namespace skylance
