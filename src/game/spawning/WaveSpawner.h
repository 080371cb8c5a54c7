#pragma once
// Repeats one enemy at its own position: 500 times, wait `StartDelayTime` seconds, copy the
// template at the spawner's current position with the identity rotation, wait
// `RestartDelayTime` seconds. After the 500th creation and its wait the routine ends.

#include "engine/world/world.h"

namespace skylance {

class WaveSpawner : public sky::Component {
  SKY_COMPONENT(WaveSpawner)
 public:
  sky::Ref<sky::Object> enemy;    // the template repeated
  float StartDelayTime = 0.0f;    // seconds before each creation
  float RestartDelayTime = 0.0f;  // seconds after each creation

  void reflect(sky::Fields& f) override;
  void on_start() override { start_routine(SpawnWait()); }

 private:
  sky::Routine SpawnWait();
  void SpawnWave();

  int WaveCount = 500;  // the number of creations
};

}  // namespace skylance
