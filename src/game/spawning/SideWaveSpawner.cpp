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
  // The creations in order: SpawnDroneType2, SpawnDroneType3, SpawnAirjetType1, SpawnHelicopter,
  // SpawnAirjetType2.
  // clang-format off
  static const std::vector<WavePhase> kPhases = {
    // count field         path copies first (waypoints)  one creation's copies (enemy)
    {&S::DroneType2Count,  {},                            {under(0, 1), under(0, 0)}},
    {&S::DroneType3Count,  {under(0, 1)},                 {under(1, 1)}},
    {&S::AirjetCount,      {},                            {under(2, 1)}},
    {&S::HelicopterCount,  {under(1, 1)},                 {under(3, 1)}},
    {&S::AirjetCount,      {under(2, 1)},                 {under(4, 1)}},
  };
  // clang-format on
  return kPhases;
}

}  // namespace skylance
