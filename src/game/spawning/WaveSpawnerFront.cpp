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
  // creation, draws, paths (waypoints[i] at/under point), count, enemies (enemy[i] at/under point)
  static const std::vector<WavePhase> kPhases = {
      {"SpawnDroneType1", false, {}, count_field(&S::DroneType1Count), {at(0, 3), at(0, 4)}},
      {"SpawnDroneType2",
       false,
       {},
       count_field(&S::DroneType2Count),
       {at(1, 0), at(1, 2), at(1, 5)}},
      {"SpawnDroneType3",
       false,
       {child_of(0, 0)},
       count_field(&S::DroneType3Count),
       {child_of(2, 0)}},
      {"SpawnAirjetType1", false, {}, count_field(&S::AirjetCount), {at(3, 1), at(3, 3), at(3, 5)}},
      {"SpawnHelicopter",
       true,
       {drawn_under(1, 5)},
       count_field(&S::HelicopterCount),
       {drawn_under(4, 5)}},
      {"SpawnSentinel",
       false,
       {child_of(2, 3), child_of(3, 4)},
       count_field(&S::SentinelCount),
       {child_of(5, 3), child_of(5, 4)}},
      // The path hangs under spawn point 0, its airjets under spawn point 5, at one position.
      {"SpawnAirjetType2",
       true,
       {drawn_under(4, 0)},
       count_field(&S::AirjetCount),
       {drawn_under(6, 5)}},
  };
  return kPhases;
}

}  // namespace skylance
