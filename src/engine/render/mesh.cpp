// Mesh merge, the built-in meshes and object matrices.

#include "engine/render/mesh.h"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>
#include <numbers>

#include "engine/core/object_world.h"
#include "engine/math/det_math.h"
#include "engine/math/math.h"

namespace sky {

Mesh merge_meshes(const std::vector<std::pair<const Mesh*, glm::mat4>>& entries) {
  Mesh out;
  // Settled over all entries before any normal is appended, so the result never has normals for
  // only some of its positions.
  bool normals = true;
  size_t vertices = 0, indices = 0;
  for (const auto& [mesh, m] : entries) {
    if (!mesh) continue;
    normals = normals && mesh->has_normals();
    vertices += mesh->positions.size();
    indices += mesh->indices.size();
  }
  out.positions.reserve(vertices);
  out.indices.reserve(indices);
  if (normals) out.normals.reserve(vertices);
  for (const auto& [mesh, m] : entries) {
    if (!mesh) continue;
    // Taken before this entry's positions go in. After a cube's 24 vertices base is 24, so the
    // next mesh's index 3 becomes 27.
    const auto base = static_cast<uint32_t>(out.positions.size());
    for (const glm::vec3& p : mesh->positions)
      out.positions.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    if (normals) {
      // Normals follow the inverse transpose, so they stay perpendicular under uneven scales.
      const glm::mat3 nm = glm::inverseTranspose(glm::mat3(m));
      for (const glm::vec3& n : mesh->normals) {
        const glm::vec3 t = nm * n;
        const float len = glm::length(t);
        // A zero-length result stays zero; dividing it would give NaN.
        out.normals.push_back(len > 0.0f ? t / len : t);
      }
    }
    for (uint32_t i : mesh->indices) out.indices.push_back(base + i);
  }
  return out;
}

namespace {

Mesh cube() {
  Mesh m;
  // Each face: its normal and two axes spanning it, so that u × v points along the normal.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    // Corners go round the face in order: (-,-), (+,-), (+,+), (-,+) along its two axes. For the
    // +x face, k = 1 gives (0.5, -0.5, 0.5).
    for (int k = 0; k < 4; ++k) {
      const float su = (k == 1 || k == 2) ? 0.5f : -0.5f;
      const float sv = (k >= 2) ? 0.5f : -0.5f;
      m.positions.push_back(f[0] * 0.5f + f[1] * su + f[2] * sv);
      m.normals.push_back(f[0]);
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
  }
  return m;
}

Mesh quad() {
  Mesh m;
  m.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  m.normals.assign(4, {0, 0, -1});
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

// A grid of 9 rings from pole to pole with 17 vertices each, 153 in all. The first and last rings
// shrink to a pole, so one triangle of each grid cell touching them has practically no area.
Mesh sphere() {
  constexpr int kRings = 8, kSegments = 16;
  Mesh m;
  for (int r = 0; r <= kRings; ++r) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
    // The last column lies where the first does, so a + 1 below needs no wrapping at the seam.
    for (int s = 0; s <= kSegments; ++s) {
      const float az = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
      const glm::vec3 n{sky::sin(polar) * sky::cos(az), sky::cos(polar),
                        sky::sin(polar) * sky::sin(az)};
      m.positions.push_back(n * 0.5f);
      m.normals.push_back(n);
    }
  }
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const auto a = static_cast<uint32_t>(r * (kSegments + 1) + s);
      // The vertex one ring further on in the same column: for r = 1, s = 2, a is 19 and b is 36.
      const auto b = a + kSegments + 1;
      for (uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(i);
    }
  return m;
}

}  // namespace

// Builds a new mesh at each call. A name added here must also go into builtin_mesh_names(), which
// MeshFilter::on_create checks instead of building.
std::optional<Mesh> builtin_mesh(std::string_view name) {
  if (name == "cube") return cube();
  if (name == "quad") return quad();
  if (name == "sphere") return sphere();
  return std::nullopt;
}

std::vector<std::string_view> builtin_mesh_names() {
  return {"cube", "quad", "sphere"};
}

glm::mat4 local_to_world(const Object& object) {
  glm::mat4 m = trs(object.local_position(), object.local_rotation(), object.local_scale());
  // Each parent multiplies from the left, so the object's own transform applies first and the
  // root's last.
  for (const Object* p = object.parent().get(); p; p = p->parent().get())
    m = trs(p->local_position(), p->local_rotation(), p->local_scale()) * m;
  return m;
}

}  // namespace sky
