#pragma once
// What `objectspacemover` and `Done_Mover` share: each frame the object steps along its own
// forward axis by speed × frame time. No rigid body: the placement is written directly, and a
// spawner may rewrite `speed` at any time (it takes effect the next frame).

#include "engine/world/world.h"

namespace skylance {

class OwnAxisMover : public sky::Component {
  SKY_COMPONENT_BASE(OwnAxisMover)
 public:
  float speed = 0.0f;  // units per second along the own forward (z) axis

  void reflect(sky::Fields& f) override { f("speed", speed); }
  void on_frame() override;
};

}  // namespace skylance
