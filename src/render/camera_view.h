#pragma once
// The view of the world from the object tagged "MainCamera": a perspective projection into a
// picture of a given size. View space follows the engine's axes: x right, y up, z forward.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace sky {
class World;
}

namespace skylance_render {

struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float vertical_fov_degrees = 60.0f;
  float near = 0.3f;        // units; closer geometry is clipped away
  glm::vec2 picture{1.0f};  // pixels

  // The camera object's placement (with its shake, which the engine applies to the object);
  // nothing when the scene has no active object tagged "MainCamera".
  static std::optional<CameraView> of(const sky::World& world, glm::vec2 picture);

  // World point into view space.
  glm::vec3 to_view(glm::vec3 world) const;
  // View-space point (z ≥ near) into picture pixels, y down.
  glm::vec2 to_picture(glm::vec3 view) const;
};

}  // namespace skylance_render
