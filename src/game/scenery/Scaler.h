#pragma once
// Grows (or, with a negative multiplier, shrinks) its object across x and z, leaving y alone.
// Nothing stops it: a shrinking object passes through zero into a mirrored, negative scale.

#include <glm/vec3.hpp>

#include "engine/world/world.h"

namespace skylance {

class Scaler : public sky::Component {
  SKY_COMPONENT(Scaler)
 public:
  float Multiplier = 0.0f;  // scale units per second, added to local x and z

  void reflect(sky::Fields& f) override { f("Multiplier", Multiplier); }
  void on_frame() override;

 private:
  glm::vec3 Scale{1.0f};  // the local scale read and written back this frame
};

}  // namespace skylance
