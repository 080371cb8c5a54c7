/*
 * Runs a finite routine that copies one template per pass, with a wait on either side.
 */
#include "game/spawning/WaveSpawner.h"

namespace skylance {

void WaveSpawner::reflect(sky::Fields& f) {
  f("enemy", enemy);
  f("StartDelayTime", StartDelayTime);
  f("RestartDelayTime", RestartDelayTime);
  f("WaveCount", WaveCount);
  f.need_set("enemy");
}

sky::Routine WaveSpawner::SpawnWait() {
  // WaveCount is a reflected field, so content can replace the default; zero creates nothing.
  for (int i = 0; i < WaveCount; ++i) {
    co_await sky::wait_seconds(StartDelayTime);
    SpawnWave();
    co_await sky::wait_seconds(RestartDelayTime);
  }
}

void WaveSpawner::SpawnWave() {
  if (enemy) world().instantiate(*enemy, object().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace skylance
