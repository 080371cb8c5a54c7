/*
 * Entering the trigger sets IsEnded and hides the spawners; the physics step then counts until the
 * completion panel may show. The two halves share only IsEnded and waitTime.
 */
#include "game/flow/level_ender_nonboss.h"

#include "engine/physics/collider.h"
#include "game/core/Panels.h"

namespace skylance {

void level_ender_nonboss::reflect(sky::Fields& f) {
  f("missionCompletepanel", missionCompletepanel);
  f("WaveSpawners", WaveSpawners);
  f("IsEnded", IsEnded);
  f("waitTime", waitTime);
  // Without spawners the trigger never ends the mission: a mission that cannot be won.
  f.need_min_size("WaveSpawners", 1);
}

void level_ender_nonboss::on_start() {
  set_shown(missionCompletepanel, false);
}

// A second entry hides the spawners again but leaves waitTime alone, so the wait does not restart.
void level_ender_nonboss::on_trigger_enter(sky::Collider& other) {
  if (other.object().tag() != "Player") return;
  for (const sky::Ref<sky::Object>& spawner : WaveSpawners) {
    IsEnded = true;
    set_shown(spawner, false);
  }
}

void level_ender_nonboss::on_physics_step() {
  if (!IsEnded) return;
  waitTime += 1.0f;
  // The comparison is strict: a count of 300 still waits, 301 shows the panel, and each later step
  // shows it again.
  if (waitTime > kWaitSteps) set_shown(missionCompletepanel, true);
}

}  // namespace skylance
