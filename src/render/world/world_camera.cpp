#include "render/world/world_camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "render/world/world_look.h"

namespace skylance_render {

std::optional<WorldCamera> WorldCamera::of(const sky::World& world, glm::ivec2 picture) {
  const sky::Object* camera = world.find_with_tag("MainCamera");
  if (!camera) return std::nullopt;
  return looking(camera->position(), camera->rotation(), picture);
}

WorldCamera WorldCamera::looking(glm::vec3 position, glm::quat rotation, glm::ivec2 picture) {
  WorldCamera c;
  c.position = position;
  c.rotation = glm::normalize(rotation);
  c.view = glm::inverse(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(c.rotation));
  const float aspect = static_cast<float>(picture.x) / static_cast<float>(std::max(picture.y, 1));
  // Left-handed: view z grows forward, as the engine's axes do.
  c.projection =
      glm::perspectiveLH_NO(glm::radians(look::kFieldOfView), aspect, look::kNear, look::kFar);
  c.view_projection = c.projection * c.view;
  return c;
}

}  // namespace skylance_render
