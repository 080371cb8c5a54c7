#pragma once
// The view of the world from the active object tagged "MainCamera" (its placement includes the
// authored camera shake, which the engine applies to the object): a perspective of
// look::kFieldOfView degrees, in the engine's axes (x right, y up, z forward: left-handed).

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace sky {
class World;
}

namespace skylance_render {

struct WorldCamera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::mat4 view{1.0f}, projection{1.0f}, view_projection{1.0f};
  glm::vec4 planes[6];  // the view's sides, near and far: inside where dot(plane, (p, 1)) >= 0

  glm::vec3 right() const { return rotation * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }

  // Whether any of the sphere at `centre` of `radius` units lies in the view.
  bool sees(glm::vec3 centre, float radius) const;

  // Nothing when the scene has no active object tagged "MainCamera".
  static std::optional<WorldCamera> of(const sky::World& world, glm::ivec2 picture);
  static WorldCamera looking(glm::vec3 position, glm::quat rotation, glm::ivec2 picture);
};

}  // namespace skylance_render
