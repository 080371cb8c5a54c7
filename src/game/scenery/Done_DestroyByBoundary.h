#pragma once
// The play-area boundary: sits on a large trigger box, and whatever leaves the box is destroyed
// as it leaves, whatever its kind, unless it is tagged "Hierarchy".

#include "engine/core/world.h"

namespace skylance {

class Done_DestroyByBoundary : public sky::Component {
  SKY_COMPONENT(Done_DestroyByBoundary)
 public:
  void on_trigger_exit(sky::Collider& other) override;
};

}  // namespace skylance
