#include "render/shape_meshes.h"

#include <cmath>
#include <numbers>

namespace skylance_render {

namespace {

// A sphere of `rings` bands and `segments` slices, wound to face outwards. `straight` lifts the
// upper half and lowers the lower half by that much, and `cap` scales the halves' height: with
// both it is a capsule.
sky::Mesh banded_sphere(int rings, int segments, float cap, float straight) {
  constexpr float kPi = std::numbers::pi_v<float>;
  sky::Mesh m;
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float az = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n{std::sin(polar) * std::cos(az), std::cos(polar),
                        std::sin(polar) * std::sin(az)};
      glm::vec3 p = n * 0.5f;
      p.y = p.y * cap + (2 * r <= rings ? straight : -straight);
      m.positions.push_back(p);
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<uint32_t>(r * (segments + 1) + s);
      const auto b = a + static_cast<uint32_t>(segments) + 1;
      for (uint32_t i : {a, a + 1, b, a + 1, b + 1, b}) m.indices.push_back(i);
    }
  return m;
}

}  // namespace

ShapeMeshes::ShapeMeshes()
    : box_(*sky::builtin_mesh("cube")),
      quad_(*sky::builtin_mesh("quad")),
      sphere_(banded_sphere(6, 10, 1.0f, 0.0f)),
      // An even ring count doubles the middle ring, which becomes the straight part's two ends.
      capsule_(banded_sphere(8, 10, 0.5f, 0.25f)) {}

const sky::Mesh* ShapeMeshes::find(std::string_view shape) const {
  if (shape == "box") return &box_;
  if (shape == "sphere") return &sphere_;
  if (shape == "capsule") return &capsule_;
  if (shape == "quad") return &quad_;
  return nullptr;
}

}  // namespace skylance_render
