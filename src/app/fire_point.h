#pragma once
// Where a thumb should hold the fire area: the point of it nearest its middle that no ability
// button covers, shown or hidden (a hidden one may show under the thumb), nor any button shown
// now. Worked out from the widget layout each time, so it follows any change of the layout.

#include <glm/vec2.hpp>
#include <optional>

#include "engine/world/world.h"

namespace skylance_app {

// In screen pixels; empty when the scene has no shown fire area or no part of it is free.
std::optional<glm::vec2> fire_point(const sky::World& world);

}  // namespace skylance_app
