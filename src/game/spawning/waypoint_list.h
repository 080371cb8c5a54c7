#pragma once
// The waypoint list a path follower takes from its path object.

#include <vector>

#include "engine/world/world.h"

namespace skylance {

// Every active point of `path` and its descendants: the path's own point first, then its
// descendants depth first, each object's children in their order. Generated waypoints are the
// path's last children, so they come after any authored ones.
std::vector<sky::Ref<sky::Object>> waypoint_list(const sky::Object& path);

}  // namespace skylance
