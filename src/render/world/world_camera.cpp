#include "render/world/world_camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/world/world.h"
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
  // Left-handed: view z grows forward, as the engine's axes do. GLM's perspective takes the C
  // library's tangent, whose last bit differs on the web: that is fine for drawing, which never
  // feeds the state (the game's own projection, sky::world_to_screen, uses the engine's).
  c.projection =
      glm::perspectiveLH_NO(glm::radians(look::kFieldOfView), aspect, look::kNear, look::kFar);
  c.view_projection = c.projection * c.view;
  // Each side of the view from the rows of the matrix, scaled so distances come out in units.
  const glm::mat4 t = glm::transpose(c.view_projection);
  const glm::vec4 rows[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                             t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (int i = 0; i < 6; ++i) c.planes[i] = rows[i] / glm::length(glm::vec3(rows[i]));
  return c;
}

bool WorldCamera::sees(glm::vec3 centre, float radius) const {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace skylance_render
