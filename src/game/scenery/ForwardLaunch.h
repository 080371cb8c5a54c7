#pragma once
// What `mover` and `orbmover` share: before the first frame the rigid body is given the velocity
// forward × speed once, and the physics carries the object from then on. Writing `speed` later
// changes nothing for an object already moving. Without a rigid body it logs a warning.

#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"

namespace skylance {

class ForwardLaunch : public sky::Component {
  SKY_COMPONENT_BASE(ForwardLaunch)
 public:
  float speed = 0.0f;  // units per second along the world forward of the object at its start

  void reflect(sky::Fields& f) override { f("speed", speed); }
  void on_start() override;

 private:
  sky::Ref<sky::Rigidbody> rb;  // the object's own body, found before the first frame
};

}  // namespace skylance
