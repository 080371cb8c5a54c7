// The Visual's primitive shapes, white, each filling the unit box: "box" (side 1), "sphere"
// (diameter 1: ten slices, six bands), "capsule" (1 wide and 1 tall along y: rounded caps a
// quarter tall on a straight half), "quad" (1×1 in the x-y plane, seen from both sides). Few
// faces on purpose: flat shading shows every facet, which is the look we want.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/world/model_builder.h"

namespace skylance_render {

namespace {

// A sphere of `rings` bands and `segments` slices; `straight` pulls the halves apart along y
// and `cap` scales their height, which with both makes a capsule.
void banded_sphere(ModelBuilder& b, int rings, int segments, float cap, float straight) {
  constexpr float kPi = std::numbers::pi_v<float>;
  auto at = [&](int r, int s) {
    const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
    const float az = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    glm::vec3 p = 0.5f * glm::vec3(std::sin(polar) * std::cos(az), std::cos(polar),
                                   std::sin(polar) * std::sin(az));
    p.y = p.y * cap + (2 * r <= rings ? straight : -straight);
    return p;
  };
  const glm::vec4 white = paint(1, 1, 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 p[4] = {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1)};
      // Faces turn away from the nearest point of the middle line.
      const float y = std::clamp((p[0].y + p[2].y) * 0.5f, -straight, straight);
      b.triangle(p[0], p[1], p[2], {0, y, 0}, white);
      b.triangle(p[0], p[2], p[3], {0, y, 0}, white);
    }
}

}  // namespace

ModelMesh shape_mesh(std::string_view shape) {
  ModelBuilder b;
  if (shape == "box") {
    b.box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, paint(1, 1, 1));
  } else if (shape == "sphere") {
    banded_sphere(b, 6, 10, 1.0f, 0.0f);
  } else if (shape == "capsule") {
    // An even ring count doubles the middle ring, which becomes the straight part's two ends.
    banded_sphere(b, 8, 10, 0.5f, 0.25f);
  } else if (shape == "quad") {
    const glm::vec3 c[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    for (float side : {1.0f, -1.0f}) {
      b.triangle(c[0], c[1], c[2], {0, 0, side}, paint(1, 1, 1));
      b.triangle(c[0], c[2], c[3], {0, 0, side}, paint(1, 1, 1));
    }
  } else {
    return {};
  }
  return b.finish();
}

}  // namespace skylance_render
