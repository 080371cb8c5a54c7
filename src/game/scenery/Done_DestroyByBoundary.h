#pragma once
// The play-area boundary: sits on a large trigger box, and whatever leaves the box is destroyed
// as it leaves, whatever its kind, unless it is tagged "Hierarchy".
//
// No contact reports what comes into play outside the box (a shot fired by an enemy whose muzzle
// is past the edge, a copy made or activated out there): such an object never enters, so it
// would never leave. The boundary watches each of them from the physics step after it appears:
// one that enters is left to the contacts; one that moves away from the box (half a unit farther
// than it ever came) will never come into play and is destroyed. What waits or comes closer, as
// scenery ahead of a play area that advances with the level does, is kept.

#include <vector>

#include "engine/physics/collider.h"
#include "engine/world/world.h"

namespace skylance {

class Done_DestroyByBoundary : public sky::Component {
  SKY_COMPONENT(Done_DestroyByBoundary)
 public:
  void on_physics_step() override;
  void on_trigger_enter(sky::Collider& other) override;
  void on_trigger_exit(sky::Collider& other) override;

  // How much farther from the box than its closest an outside object must be to count as moving
  // away, in units: more than the rounding of positions that move with the box.
  static constexpr float kAwayMargin = 0.5f;

 private:
  struct Outsider {
    sky::Ref<sky::Collider> collider;
    float closest;  // units between its bounds and the box's, the least seen
  };
  void judge_outsiders(const sky::Aabb& box);
  void watch_arrivals(const sky::Collider& volume, const sky::Shape& shape, const sky::Aabb& box);

  std::vector<Outsider> outsiders_;  // in the order they appeared
};

}  // namespace skylance
