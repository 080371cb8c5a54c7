#pragma once
// What the tank and the turret share: the target search. A gun looks for the nearest object
// tagged `playerTag` at start and every 0.5 s, takes it once it lies within `range`, and keeps it
// for as long as that object exists: it never lets go of a target for having moved out of range.
// Equal distances go to the object the tag lookup returns first (creation order).

#include <string>

#include "engine/world/world.h"

namespace skylance {

class AimedGun : public sky::Component {
  SKY_COMPONENT_BASE(AimedGun)
 public:
  sky::Ref<sky::Object> target;      // the current target; empty until one is taken
  float range = 0.0f;                // units: the farthest a target is taken at
  std::string playerTag = "Player";  // the tag of the objects it may target

  void UpdateTarget();

 protected:
  // Searches now and then every 0.5 s for as long as the gun exists.
  void start_target_search();
};

}  // namespace skylance
