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
  // The creations in order: SpawnDroneType3, SpawnAirjetType1, SpawnAirjetType2.
  // clang-format off
  static const std::vector<WavePhase> kPhases = {
    // count field         path copies first (waypoints)  one creation's copies (enemy)
    {&S::DroneType3Count,  {under(0, 0)},                 {under(0, 0)}},
    {&S::AirjetCount,      {},                            {under(1, 0), under(1, 1)}},
    {&S::AirjetCount,      {under(3, 1)},                 {under(2, 1)}},
  };
  // clang-format on
  return kPhases;
}

}  // namespace skylance
