/*
 * Adds the six component types of the boss mission to the registry it is given; MainBossMainPart
 * arrives through one of the other types' headers.
 */
#include "game/enemies/MainBoss.h"
#include "game/enemies/MainBossMovement.h"
#include "game/enemies/MainBossParts.h"
#include "game/enemies/bossSpawner.h"
#include "game/enemies/level_ender_boss.h"
#include "game/register_game.h"

namespace skylance {

void register_boss_components(sky::ComponentRegistry& r) {
  r.add<bossSpawner>();
  r.add<MainBoss>();
  r.add<MainBossMovement>();
  r.add<MainBossParts>();
  r.add<MainBossMainPart>();
  r.add<level_ender_boss>();
}

}  // namespace skylance
