#pragma once
// The waves that come from behind: three phases of drones and airjets, all created under the two
// rear spawn points (see DirectionalWaveSpawner; the table is in the .cpp). Entries 1 and 2 of
// `waypoints` are not used.

#include "game/spawning/DirectionalWaveSpawner.h"

namespace skylance {

class WaveSpawnerBack : public DirectionalWaveSpawner {
  SKY_COMPONENT(WaveSpawnerBack)
 public:
  int DroneType3Count = 0;
  int AirjetCount = 0;  // both airjet phases

  void reflect(sky::Fields& f) override;

 protected:
  std::span<const WavePhase> phases() const override;
};

}  // namespace skylance
