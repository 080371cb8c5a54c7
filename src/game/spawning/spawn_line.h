#pragma once
// The creation the hazard streams share: a random template copied at a random point of a spawn
// line, the line running from `one` to `two` along x at the y and z of `one`.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/world/world.h"

namespace skylance {

// Draws the creation position (x a random real between the two points' x, both ends included;
// y and z of `one`) into `position`, then picks one of `templates` at random and copies it there
// with the identity rotation, free in the world. Nothing is made when a point is gone or the
// picked entry is empty.
void spawn_on_line(sky::World& world, const sky::Ref<sky::Object>& one,
                   const sky::Ref<sky::Object>& two,
                   const std::vector<sky::Ref<sky::Object>>& templates, glm::vec3& position);

}  // namespace skylance
