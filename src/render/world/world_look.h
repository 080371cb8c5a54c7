#pragma once
// The world's light and air, shared by every pass so that they agree: the sky's colours, the
// sun, the ambient light and the distance fog, which fades everything into the horizon's haze.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera_view.h"

namespace skylance_render::look {

inline constexpr glm::vec3 kZenith{0.27f, 0.5f, 0.84f};
inline constexpr glm::vec3 kHorizon{0.76f, 0.85f, 0.93f};
// Towards the sun: ahead of the flight, a little to the left and low, so that its glints lie
// on the sea between the ship and the horizon.
inline const glm::vec3 kSun = glm::normalize(glm::vec3{-0.25f, 0.32f, 0.91f});
inline constexpr glm::vec3 kSunColour{1.0f, 0.95f, 0.85f};
// Light from the bright sky above and behind the camera, so the tops and backs a chase view
// sees are never flat.
inline const glm::vec3 kFill = glm::normalize(glm::vec3{0.2f, 0.8f, -0.55f});
inline constexpr float kFillStrength = 0.45f;
inline constexpr glm::vec3 kSkyAmbient{0.42f, 0.47f, 0.55f};
inline constexpr glm::vec3 kGroundAmbient{0.2f, 0.24f, 0.28f};
// Fog: nothing nearer than kFogStart units, all haze at kFogEnd.
inline constexpr float kFogStart = 40.0f;
inline constexpr float kFogEnd = 520.0f;
// The camera's vertical field of view, degrees, and its depth range in units.
inline constexpr float kFieldOfView = sky::kCameraFieldOfView;
inline constexpr float kNear = sky::kCameraNear;
inline constexpr float kFar = 4000.0f;

}  // namespace skylance_render::look
