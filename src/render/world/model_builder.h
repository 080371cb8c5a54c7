#pragma once
// Builds the low-poly models in code from a few convex parts, in the model's own units (x right,
// y up, z forward, the model's middle at the origin). Every triangle is flat-shaded and faces
// out of the part it belongs to, whatever order its corners are given in. finish() scales the
// model into the unit box about its origin (the object's), as the shapes fill it, so a Visual's
// size is the extent of either.

#include <glm/vec2.hpp>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "render/world/model_mesh.h"

namespace skylance_render {

// A colour with its shading kind (model_mesh.h).
inline glm::vec4 paint(float r, float g, float b) {
  return {r, g, b, kPaint};
}
inline glm::vec4 fixed(float r, float g, float b) {
  return {r, g, b, kFixed};
}
inline glm::vec4 glow(float r, float g, float b) {
  return {r, g, b, kGlow};
}
inline glm::vec4 glow_paint(float r, float g, float b) {
  return {r, g, b, kGlowPaint};
}

class ModelBuilder {
 public:
  // A box from its middle and half extents.
  void box(glm::vec3 centre, glm::vec3 half, glm::vec4 colour);
  // A six-faced block between a back and a front rectangle (each: middle, half width, half
  // height), which may differ: fuselages, noses, tapered booms. A zero front makes a wedge.
  void loft(glm::vec3 back, glm::vec2 back_half, glm::vec3 front, glm::vec2 front_half,
            glm::vec4 colour);
  // A flat convex outline in the x-z plane (x, z pairs) at height y, `thickness` thick: wings,
  // tail planes, discs of armour.
  void plate(std::initializer_list<glm::vec2> outline, float y, float thickness, glm::vec4 colour);
  // The same in the z-y plane (z, y pairs) at x: fins.
  void fin(std::initializer_list<glm::vec2> outline, float x, float thickness, glm::vec4 colour);
  // A cylinder or cone from `from` to `to`, with `sides` sides and closed ends.
  void tube(glm::vec3 from, glm::vec3 to, float radius_from, float radius_to, int sides,
            glm::vec4 colour);
  // An ellipsoid of `rings` bands and `segments` slices.
  void ellipsoid(glm::vec3 centre, glm::vec3 radii, int rings, int segments, glm::vec4 colour);
  // One triangle, facing away from `inside`.
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec4 colour);

  // Marks where a part starts, for mirror_x.
  size_t mark() const { return corners_.size(); }
  // Adds the mirror image across x = 0 of everything added since `from` (a left wing from a
  // right one).
  void mirror_x(size_t from);

  // The model scaled about its origin so that it just fits the unit box; `natural` gets that
  // box's size in the model's own units (twice its reach from the origin along each axis), the
  // size a Visual gives it to keep its proportions.
  ModelMesh finish(glm::vec3* natural = nullptr) const;

 private:
  // A convex polygon (corners in order around it) as a fan, facing away from `inside`.
  void polygon(const std::vector<glm::vec3>& corners, glm::vec3 inside, glm::vec4 colour);

  struct Corner {
    glm::vec3 position;
    glm::vec3 normal;  // the face's, outward
    glm::vec4 colour;
  };
  std::vector<Corner> corners_;  // three per triangle, in order
};

// A white shape of the Visual's: "box", "sphere", "capsule" or "quad", in the unit box.
ModelMesh shape_mesh(std::string_view shape);

}  // namespace skylance_render
