/*
 * Reads the main camera's placement and projects points with it in two stages, world to view space
 * and view space to pixels.
 */
#include "render/camera_view.h"

#include <cmath>

#include "engine/core/world.h"

namespace skylance_render {

std::optional<CameraView> CameraView::of(const sky::World& world, glm::vec2 picture) {
  const sky::Object* camera = world.find_with_tag("MainCamera");
  if (!camera) return std::nullopt;
  CameraView view;
  view.position = camera->position();
  view.rotation = camera->rotation();
  view.picture = picture;
  return view;
}

glm::vec3 CameraView::to_view(glm::vec3 world) const {
  return glm::inverse(rotation) * (world - position);
}

glm::vec2 CameraView::to_picture(glm::vec3 v) const {
  // At 60 degrees f is 1 / tan 30° ≈ 1.732, so a point at z 10 meets the top edge at y ≈ 5.77.
  const float f = 1.0f / std::tan(glm::radians(vertical_fov_degrees) * 0.5f);
  const float aspect = picture.x / picture.y;
  const glm::vec2 ndc{v.x * f / (aspect * v.z), v.y * f / v.z};
  return {(ndc.x + 1.0f) * 0.5f * picture.x, (1.0f - ndc.y) * 0.5f * picture.y};
}

}  // namespace skylance_render
