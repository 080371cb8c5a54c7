/*
 * Adds seven enemy component types to the registry the caller passes in, one call per type; a
 * further type needs its own include and its own call.
 */
#include "game/enemies/Boss.h"
#include "game/enemies/BossPartBars.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHP.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/HomingMissileEnemy.h"
#include "game/enemies/ShockDestruction.h"
#include "game/register_game.h"

namespace skylance {

void register_enemy_components(sky::ComponentRegistry& r) {
  r.add<EnemyHP>();
  r.add<Boss>();
  r.add<BossPartBars>();
  r.add<ShockDestruction>();
  r.add<EnemyAttack>();
  r.add<EnemyShot>();
  r.add<HomingMissileEnemy>();
}

}  // namespace skylance
