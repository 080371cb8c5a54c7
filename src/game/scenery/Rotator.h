#pragma once
// Spins its object about its own forward axis (a propeller, a rotor, a spinning pickup).

#include "engine/world/world.h"

namespace skylance {

class Rotator : public sky::Component {
  SKY_COMPONENT(Rotator)
 public:
  float RotationSpeed = 0.0f;  // degrees per second about the own forward (z) axis

  void reflect(sky::Fields& f) override { f("RotationSpeed", RotationSpeed); }
  void on_frame() override;
};

}  // namespace skylance
