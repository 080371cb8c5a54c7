#pragma once
// Sways its object from side to side along its own right axis. The counter inside the sine steps
// by a fixed 1/60 per physics step whatever the step's length, so the period is a count of
// physics steps, not of seconds; the sideways speed is `Spread` × sin(counter × `speed`).

#include "engine/world/world.h"

namespace skylance {

class sinMovement : public sky::Component {
  SKY_COMPONENT(sinMovement)
 public:
  float speed = 0.0f;    // multiplier of the counter inside the sine (radians per counter unit)
  float Spread = 20.0f;  // amplitude of the sideways speed, world units per second

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_physics_step() override;

 private:
  float MaxWaveSpread = 0.0f;  // current sideways speed, world units per second
  float Startvalue = 0.0f;     // the counter
  float TotalValue = 0.0f;     // copy of the counter
  float increament = 0.0f;     // counter step per physics step, 1/60 from the first frame
};

}  // namespace skylance
