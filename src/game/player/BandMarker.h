#pragma once
// What the two edge markers of the ship's flight band share: each frame the marker moves forward
// along its own axes and publishes its world z, which the ship copies as a limit of its z position.
// `zmin` (rear edge) and `zmax` (front edge) are this behaviour under their own content names.

#include "engine/world/world.h"

namespace skylance {

class BandMarker : public sky::Component {
  SKY_COMPONENT_BASE(BandMarker)
 public:
  float currentposition = 0.0f;  // the marker's world z, published each frame
  float speed = 5.0f;            // units per second, along the marker's own z axis

  void reflect(sky::Fields& f) override {
    f("currentposition", currentposition);
    f("speed", speed);
  }
  // Publishes the placement at once, so that a ship's first physics step (which comes before any
  // frame) already sees the band where the scene put it.
  void on_create() override;
  void on_frame() override;
};

}  // namespace skylance
