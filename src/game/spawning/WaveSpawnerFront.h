#pragma once
// The waves that come from ahead of the player: seven phases of drones, airjets, a helicopter
// and sentinels (see DirectionalWaveSpawner for the routine; the table is in the .cpp). Phases 5
// and 7 draw a random path position: x a whole number from 0 to the number of spawn points − 1,
// y and z of spawn point 0, shared by every creation of the phase.

#include "game/spawning/DirectionalWaveSpawner.h"

namespace skylance {

class WaveSpawnerFront : public DirectionalWaveSpawner {
  SKY_COMPONENT(WaveSpawnerFront)
 public:
  int DroneType1Count = 0;
  int DroneType2Count = 0;
  int DroneType3Count = 0;
  int HelicopterCount = 0;
  int AirjetCount = 0;  // both airjet phases
  int SentinelCount = 0;

  void reflect(sky::Fields& f) override;

 protected:
  std::span<const WavePhase> phases() const override;
};

}  // namespace skylance
