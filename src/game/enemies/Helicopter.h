#pragma once
// A hovering sway: the object drifts back and forth along its own forward axis and from side to
// side along its own left axis, each with a sine-shaped speed of the physics clock. The clock is
// shared, so every helicopter sways in the same phase whatever its creation time; a sway of peak
// speed D and time scale T swings the object D × T units either way.

#include "engine/world/world.h"

namespace skylance {

class Helicopter : public sky::Component {
  SKY_COMPONENT(Helicopter)
 public:
  float DistanceHorizontal = 0.0f;  // peak speed of the forward–back sway, units per second
  float DistanceVertical = 0.0f;    // peak speed of the side-to-side sway, units per second
  float durationHorizontal = 0.0f;  // seconds: speed = peak × sin(physics clock ÷ this); not 0
  float durationVertical = 0.0f;    // seconds, the same for the side-to-side sway; not 0

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;
  void on_late_frame() override;

 private:
  float moveSpeedHorizontal = 0.0f;  // units per second, this frame
  float moveSpeedVertical = 0.0f;
  float currentposition = 0.0f;  // z at start; kept, not read
};

}  // namespace skylance
