#include "game/spawning/WaveSpawnerBack.h"

namespace skylance {

void WaveSpawnerBack::reflect(sky::Fields& f) {
  reflect_templates(f);
  f("DroneType3Count", DroneType3Count);
  f("AirjetCount", AirjetCount);
  reflect_waits(f);
}

std::span<const WavePhase> WaveSpawnerBack::phases() const {
  using namespace wave;
  using S = WaveSpawnerBack;
  // creation, draws, paths (waypoints[i] under point), count, enemies (enemy[i] under point)
  static const std::vector<WavePhase> kPhases = {
      {"SpawnDroneType3",
       false,
       {child_of(0, 0)},
       count_field(&S::DroneType3Count),
       {child_of(0, 0)}},
      {"SpawnAirjetType1",
       false,
       {},
       count_field(&S::AirjetCount),
       {child_of(1, 0), child_of(1, 1)}},
      {"SpawnAirjetType2", false, {child_of(3, 1)}, count_field(&S::AirjetCount), {child_of(2, 1)}},
  };
  return kPhases;
}

}  // namespace skylance
