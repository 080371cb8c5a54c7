#pragma once
// Removes a one-shot effect once it has played: its object is destroyed `Lifetime` seconds of game
// time after its start. The effect's own play state is not consulted; authored with the effect's
// duration, the object goes as the effect stops.

#include "engine/world/world.h"

namespace skylance {

class ParticleDestroy : public sky::Component {
  SKY_COMPONENT(ParticleDestroy)
 public:
  float Lifetime = 0.0f;  // seconds of game time

  void reflect(sky::Fields& f) override { f("Lifetime", Lifetime); }
  void on_start() override;
};

}  // namespace skylance
