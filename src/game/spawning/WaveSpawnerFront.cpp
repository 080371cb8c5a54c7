#include "game/spawning/WaveSpawnerFront.h"

namespace skylance {

void WaveSpawnerFront::reflect(sky::Fields& f) {
  reflect_templates(f);
  f("DroneType1Count", DroneType1Count);
  f("DroneType2Count", DroneType2Count);
  f("DroneType3Count", DroneType3Count);
  f("HelicopterCount", HelicopterCount);
  f("AirjetCount", AirjetCount);
  f("SentinelCount", SentinelCount);
  reflect_waits(f);
  f("position", position);
}

std::span<const WavePhase> WaveSpawnerFront::phases() const {
  using namespace wave;
  using S = WaveSpawnerFront;
  // The creations in order: SpawnDroneType1, SpawnDroneType2, SpawnDroneType3, SpawnAirjetType1,
  // SpawnHelicopter(position), SpawnSentinel, SpawnAirjetType2(position). The last phase's path
  // hangs under spawn point 0 and its airjets under spawn point 5, at the one drawn position.
  // clang-format off
  static const std::vector<WavePhase> kPhases = {
    // count field         path copies first (waypoints)  one creation's copies (enemy)
    {&S::DroneType1Count,  {},                            {at(0, 3), at(0, 4)}},
    {&S::DroneType2Count,  {},                            {at(1, 0), at(1, 2), at(1, 5)}},
    {&S::DroneType3Count,  {under(0, 0)},                 {under(2, 0)}},
    {&S::AirjetCount,      {},                            {at(3, 1), at(3, 3), at(3, 5)}},
    {&S::HelicopterCount,  {drawn(1, 5)},                 {drawn(4, 5)}},
    {&S::SentinelCount,    {under(2, 3), under(3, 4)},    {under(5, 3), under(5, 4)}},
    {&S::AirjetCount,      {drawn(4, 0)},                 {drawn(6, 5)}},
  };
  // clang-format on
  return kPhases;
}

}  // namespace skylance
