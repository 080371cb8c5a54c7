#pragma once
// The target search that the tank and the turret share. A gun takes the nearest object with its
// target tag once it comes within range, and keeps it for as long as that object exists: it never
// lets go of a target for having moved out of range.

#include <string_view>

#include "engine/core/world.h"

namespace skylance {

// The nearest active object tagged `tag`, measured from `from`, when it lies within `range`
// units; otherwise `current`, kept as it was. Ties go to the object the tag lookup returns first
// (creation order).
sky::Ref<sky::Object> search_gun_target(const sky::World& world, glm::vec3 from,
                                        std::string_view tag, float range,
                                        sky::Ref<sky::Object> current);

}  // namespace skylance
