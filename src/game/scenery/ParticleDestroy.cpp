/*
 * Schedules the removal once at start, so changing Lifetime afterwards has no effect here.
 */
#include "game/scenery/ParticleDestroy.h"

namespace skylance {

void ParticleDestroy::on_start() {
  world().destroy(object(), Lifetime);
}

}  // namespace skylance
