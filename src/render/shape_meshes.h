#pragma once
// The low-poly meshes the front-end draws a Visual's shapes with. Each fills the unit box centred
// on the origin, so a Visual's size is its extent along the object's axes: "box" (side 1),
// "sphere" (diameter 1), "capsule" (1 wide, 1 tall along y: rounded caps a quarter tall on a
// straight half), "quad" (1×1 in the x-y plane, facing -z, seen from both sides). Few faces on
// purpose: flat shading shows every facet, which is the look we want.

#include <string_view>

#include "engine/render/mesh.h"

namespace skylance_render {

class ShapeMeshes {
 public:
  ShapeMeshes();

  // Null for "none" and for names no Visual knows.
  const sky::Mesh* find(std::string_view shape) const;
  // Flat shapes are seen from both sides: they are never culled by facing.
  static bool two_sided(std::string_view shape) { return shape == "quad"; }

 private:
  sky::Mesh box_, quad_, sphere_, capsule_;
};

}  // namespace skylance_render
