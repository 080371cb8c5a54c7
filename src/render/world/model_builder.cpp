/*
 * Collects coloured triangles from convex parts and turns them into an indexed mesh that fits the
 * unit box. The part methods work out corner points and an inside point, and triangle() uses the
 * latter to find the outward normal. Corners stay unshared, three to a triangle, until finish(),
 * so fin() and mirror_x() can rework a range of them in place or by copy. The normals never leave
 * the builder: finish() uses them to settle the winding and emits only positions, colours and
 * indices.
 */
#include "render/world/model_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <numbers>
#include <tuple>

namespace skylance_render {

namespace {

constexpr float kBuilderTau = 2.0f * std::numbers::pi_v<float>;

// The mean of a convex solid's corners lies inside it, which is what triangle() needs to tell
// outward from inward. The list must not be empty, as the sum is divided by its size.
glm::vec3 centre_of_points(const std::vector<glm::vec3>& points) {
  glm::vec3 sum(0.0f);
  for (const glm::vec3& p : points) sum += p;
  return sum / static_cast<float>(points.size());
}

}  // namespace

void ModelBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside,
                            glm::vec4 colour) {
  glm::vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  // The cross product's length is twice the area, so this drops triangles with no area, which have
  // no normal. tube() and ellipsoid() count on it where corners meet in a point.
  if (length < 1e-9f) return;
  n /= length;
  // Wound so that the normal faces out of the part: culling and lighting agree on it.
  if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
    std::swap(b, c);
    n = -n;
  }
  for (const glm::vec3& p : {a, b, c}) corners_.push_back({p, n, colour});
}

void ModelBuilder::polygon(const std::vector<glm::vec3>& corners, glm::vec3 inside,
                           glm::vec4 colour) {
  // Corners 0 to 3 give the triangles (0, 1, 2) and (0, 2, 3). Writing i + 1 < size, not i < size
  // - 1, keeps an empty list from wrapping round.
  for (size_t i = 1; i + 1 < corners.size(); ++i)
    triangle(corners[0], corners[i], corners[i + 1], inside, colour);
}

void ModelBuilder::box(glm::vec3 centre, glm::vec3 half, glm::vec4 colour) {
  loft(centre - glm::vec3(0, 0, half.z), {half.x, half.y}, centre + glm::vec3(0, 0, half.z),
       {half.x, half.y}, colour);
}

void ModelBuilder::loft(glm::vec3 back, glm::vec2 back_half, glm::vec3 front, glm::vec2 front_half,
                        glm::vec4 colour) {
  // Both rings run round in the same order, so corner i of the back joins corner i of the front
  // and the side faces below do not twist.
  auto ring = [](glm::vec3 c, glm::vec2 h) {
    return std::vector<glm::vec3>{c + glm::vec3(-h.x, -h.y, 0), c + glm::vec3(h.x, -h.y, 0),
                                  c + glm::vec3(h.x, h.y, 0), c + glm::vec3(-h.x, h.y, 0)};
  };
  const std::vector<glm::vec3> b = ring(back, back_half), f = ring(front, front_half);
  std::vector<glm::vec3> all = b;
  all.insert(all.end(), f.begin(), f.end());
  const glm::vec3 inside = centre_of_points(all);
  polygon(b, inside, colour);
  polygon(f, inside, colour);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    polygon({b[i], b[j], f[j], f[i]}, inside, colour);
  }
}

void ModelBuilder::plate(std::initializer_list<glm::vec2> outline, float y, float thickness,
                         glm::vec4 colour) {
  std::vector<glm::vec3> bottom, top;
  for (glm::vec2 p : outline) {
    bottom.push_back({p.x, y - thickness * 0.5f, p.y});
    top.push_back({p.x, y + thickness * 0.5f, p.y});
  }
  std::vector<glm::vec3> all = bottom;
  all.insert(all.end(), top.begin(), top.end());
  const glm::vec3 inside = centre_of_points(all);
  polygon(bottom, inside, colour);
  polygon(top, inside, colour);
  for (size_t i = 0; i < bottom.size(); ++i) {
    const size_t j = (i + 1) % bottom.size();
    polygon({bottom[i], bottom[j], top[j], top[i]}, inside, colour);
  }
}

void ModelBuilder::fin(std::initializer_list<glm::vec2> outline, float x, float thickness,
                       glm::vec4 colour) {
  // Built as a plate in x-z and turned: (z, y) of the outline become (x-z plate's) (x, z).
  const size_t from = mark();
  // The plate is centred on y = 0 so that after the turn its thickness straddles `x`. An outline
  // point (2, 3) with thickness 0.2 and x = 1 ends up at (0.9, 3, 2) and (1.1, 3, 2).
  plate(outline, 0.0f, thickness, colour);
  for (size_t i = from; i < corners_.size(); ++i) {
    Corner& v = corners_[i];
    v.position = {v.position.y + x, v.position.z, v.position.x};
    v.normal = {v.normal.y, v.normal.z, v.normal.x};
  }
  // The swap of axes mirrors the triangles: wind them back.
  for (size_t i = from; i + 2 < corners_.size(); i += 3)
    std::swap(corners_[i + 1], corners_[i + 2]);
}

void ModelBuilder::tube(glm::vec3 from, glm::vec3 to, float radius_from, float radius_to, int sides,
                        glm::vec4 colour) {
  // `from` and `to` must differ, or there is no axis to normalise. The helper switches to x when
  // the axis is nearly vertical, since a cross product with a parallel vector would vanish.
  const glm::vec3 axis = glm::normalize(to - from);
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
  const glm::vec3 v = glm::cross(axis, u);
  std::vector<glm::vec3> a, b;
  for (int i = 0; i < sides; ++i) {
    // The half step turns the ring so that flat sides, not corners, face along u and v when there
    // are four: the corners fall at 45, 135, 225 and 315 degrees.
    const float t = kBuilderTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
    const glm::vec3 d = u * std::cos(t) + v * std::sin(t);
    a.push_back(from + d * radius_from);
    b.push_back(to + d * radius_to);
  }
  const glm::vec3 inside = (from + to) * 0.5f;
  // An end of radius 0 is a point and needs no cap. Of the two triangles per side below, the one
  // with two corners at that point is dropped by triangle().
  if (radius_from > 0.0f) polygon(a, inside, colour);
  if (radius_to > 0.0f) polygon(b, inside, colour);
  // A side faces away from the axis at its own height, which holds for a cone too.
  auto on_axis = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r) {
    return from + axis * glm::dot((p + q + r) / 3.0f - from, axis);
  };
  for (int i = 0; i < sides; ++i) {
    const int j = (i + 1) % sides;
    triangle(a[i], a[j], b[j], on_axis(a[i], a[j], b[j]), colour);
    triangle(a[i], b[j], b[i], on_axis(a[i], b[j], b[i]), colour);
  }
}

void ModelBuilder::ellipsoid(glm::vec3 centre, glm::vec3 radii, int rings, int segments,
                             glm::vec4 colour) {
  auto at = [&](int r, int s) {
    const float polar =
        std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    const float az = kBuilderTau * static_cast<float>(s) / static_cast<float>(segments);
    return centre + radii * glm::vec3(std::sin(polar) * std::cos(az), std::cos(polar),
                                      std::sin(polar) * std::sin(az));
  };
  // Ring 0 is the pole at +y. There the second triangle has two corners on the pole and triangle()
  // drops it, leaving one triangle per slice.
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1), centre, colour);
      triangle(at(r, s), at(r + 1, s + 1), at(r, s + 1), centre, colour);
    }
}

void ModelBuilder::mirror_x(size_t from) {
  // The end is fixed before the loop because push_back lengthens corners_; the copies would
  // otherwise be mirrored in turn.
  const size_t end = corners_.size();
  for (size_t i = from; i + 2 < end; i += 3) {
    // Taken by value, since push_back may move the vector's storage. A reflection reverses the
    // winding, hence the swapped order.
    Corner t[3] = {corners_[i], corners_[i + 2], corners_[i + 1]};  // rewound
    for (Corner& v : t) {
      v.position.x = -v.position.x;
      v.normal.x = -v.normal.x;
      corners_.push_back(v);
    }
  }
}

ModelMesh ModelBuilder::finish(glm::vec3* natural) const {
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const Corner& c : corners_) {
    lo = glm::min(lo, c.position);
    hi = glm::max(hi, c.position);
  }
  // The origin stays the object's: a model may reach further one way (a turret's islet below).
  const glm::vec3 extent = glm::max(2.0f * glm::max(-lo, hi), glm::vec3(1e-6f));
  if (natural) *natural = extent;
  ModelMesh mesh;
  // Corners of one colour at one place are one vertex, whichever faces meet there.
  std::map<std::tuple<float, float, float, float, float, float, float>, uint32_t> seen;
  for (size_t i = 0; i + 2 < corners_.size(); i += 3) {
    glm::vec3 p[3] = {corners_[i].position / extent, corners_[i + 1].position / extent,
                      corners_[i + 2].position / extent};
    // A positive scale keeps which side a face turns to, but an uneven one can make a sliver
    // flip: wind it again against its outward normal.
    const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    if (glm::dot(n, corners_[i].normal / extent) < 0.0f) std::swap(p[1], p[2]);
    const glm::vec4 colour = corners_[i].colour;
    for (const glm::vec3& q : p) {
      const auto key = std::make_tuple(q.x, q.y, q.z, colour.x, colour.y, colour.z, colour.w);
      // try_emplace inserts the next free vertex number only for a new key; a known corner yields
      // its earlier number, and just the index is added. The match is exact, so corners that
      // differ by rounding stay separate vertices.
      auto [it, added] = seen.try_emplace(key, static_cast<uint32_t>(mesh.vertices.size()));
      if (added) mesh.vertices.push_back({q, colour});
      mesh.indices.push_back(it->second);
    }
  }
  return mesh;
}

}  // namespace skylance_render
