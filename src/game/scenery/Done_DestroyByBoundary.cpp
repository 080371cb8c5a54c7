/*
 * Acts on the exit event alone, taking the object from the leaving collider and testing its tag
 * before destroying it.
 */
#include "game/scenery/Done_DestroyByBoundary.h"

#include "engine/physics/collider.h"

namespace skylance {

void Done_DestroyByBoundary::on_trigger_exit(sky::Collider& other) {
  sky::Object& leaving = other.object();
  if (leaving.tag() == "Hierarchy") return;
  world().destroy(leaving);
}

}  // namespace skylance
