#pragma once
// Where the main camera (the active object tagged "MainCamera") sees a point of the world: the
// projection the renderer draws with, so that a widget placed there lies over the thing drawn.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace sky {

class ObjectWorld;

// The camera's vertical field of view, degrees, and its nearest depth in units.
inline constexpr float kCameraFieldOfView = 45.0f;
inline constexpr float kCameraNear = 0.3f;

// The screen point (the world's screen units, y up from the bottom-left corner) of `point`;
// nothing without a main camera or when the point is behind it.
std::optional<glm::vec2> world_to_screen(const ObjectWorld& world, glm::vec3 point);

}  // namespace sky
