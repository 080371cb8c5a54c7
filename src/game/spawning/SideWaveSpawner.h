#pragma once
// The waves that come from either side: `WaveSpawnerRight` and `WaveSpawnLeft` are twins that
// differ only in their names. Five phases of drones, airjets and a helicopter, all created under
// the side's spawn points (see DirectionalWaveSpawner; the table is in the .cpp).

#include "game/spawning/DirectionalWaveSpawner.h"

namespace skylance {

class SideWaveSpawner : public DirectionalWaveSpawner {
  SKY_COMPONENT_BASE(SideWaveSpawner)
 public:
  int DroneType2Count = 0;
  int DroneType3Count = 0;
  int HelicopterCount = 0;
  int AirjetCount = 0;  // both airjet phases

  void reflect(sky::Fields& f) override;

 protected:
  std::span<const WavePhase> phases() const override;
};

class WaveSpawnerRight : public SideWaveSpawner {
  SKY_COMPONENT(WaveSpawnerRight)
};

class WaveSpawnLeft : public SideWaveSpawner {
  SKY_COMPONENT(WaveSpawnLeft)
};

}  // namespace skylance
