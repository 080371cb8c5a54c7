/*
 * Projects a world point through the tagged camera: into the camera's axes, divided by depth, then
 * scaled to the screen.
 */
#include "engine/render/camera_view.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object_world.h"
#include "engine/math/det_math.h"

namespace sky {

std::optional<glm::vec2> world_to_screen(const ObjectWorld& world, glm::vec3 point) {
  const Object* camera = world.find_with_tag("MainCamera");
  if (!camera) return std::nullopt;
  const glm::vec2 screen = world.screen_size();
  if (screen.y <= 0.0f) return std::nullopt;
  // Into the camera's axes: x right, y up, z forward.
  const glm::vec3 local =
      glm::inverse(glm::normalize(camera->rotation())) * (point - camera->position());
  // Also keeps local.z away from zero for the divisions below.
  if (local.z < kCameraNear) return std::nullopt;
  const float half = sky::tan(kCameraFieldOfView * 0.5f * 3.14159265358979f / 180.0f);
  const float aspect = screen.x / screen.y;
  // With half about 0.414, a point 4.14 up at depth 10 gives y = 1, the top edge.
  const glm::vec2 ndc{local.x / (local.z * half * aspect), local.y / (local.z * half)};
  return (ndc * 0.5f + 0.5f) * screen;
}

}  // namespace sky
