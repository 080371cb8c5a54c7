#pragma once
// Turns an orb pickup about its own up axis at a fixed rate.

#include "engine/world/world.h"

namespace skylance {

class OrbRotator : public sky::Component {
  SKY_COMPONENT(OrbRotator)
 public:
  void on_frame() override;

 private:
  float speed = 170.0f;  // degrees per second about the own up (y) axis; not authored
};

}  // namespace skylance
