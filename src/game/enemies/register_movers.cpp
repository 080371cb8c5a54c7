/*
 * Adds the moving and aiming enemy types to the given registry, along with Turner, which needs an
 * entry despite having no fields.
 */
#include "game/enemies/AiDrone.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/Torrets.h"
#include "game/enemies/Torrets1.h"
#include "game/enemies/Turner.h"
#include "game/enemies/tank1.h"
#include "game/register_game.h"

namespace skylance {

void register_enemy_mover_components(sky::ComponentRegistry& r) {
  r.add<AiDrone>();
  r.add<Helicopter>();
  r.add<tank1>();
  r.add<Torrets1>();
  r.add<Torrets>();
  r.add<Turner>();
}

}  // namespace skylance
