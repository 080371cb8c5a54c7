#include "game/spawning/SideWaveSpawner.h"

namespace skylance {

void SideWaveSpawner::reflect(sky::Fields& f) {
  reflect_templates(f);
  f("DroneType2Count", DroneType2Count);
  f("DroneType3Count", DroneType3Count);
  f("HelicopterCount", HelicopterCount);
  f("AirjetCount", AirjetCount);
  reflect_waits(f);
}

std::span<const WavePhase> SideWaveSpawner::phases() const {
  using namespace wave;
  using S = SideWaveSpawner;
  // creation, draws, paths (waypoints[i] under point), count, enemies (enemy[i] under point)
  static const std::vector<WavePhase> kPhases = {
      {"SpawnDroneType2",
       false,
       {},
       count_field(&S::DroneType2Count),
       {child_of(0, 1), child_of(0, 0)}},
      {"SpawnDroneType3",
       false,
       {child_of(0, 1)},
       count_field(&S::DroneType3Count),
       {child_of(1, 1)}},
      {"SpawnAirjetType1", false, {}, count_field(&S::AirjetCount), {child_of(2, 1)}},
      {"SpawnHelicopter",
       false,
       {child_of(1, 1)},
       count_field(&S::HelicopterCount),
       {child_of(3, 1)}},
      {"SpawnAirjetType2", false, {child_of(2, 1)}, count_field(&S::AirjetCount), {child_of(4, 1)}},
  };
  return kPhases;
}

}  // namespace skylance
