#pragma once
// A mesh as the world renderer draws it: flat-shaded triangles whose vertices carry their own
// colour. Faces are flat: the renderer takes each face's normal from the face itself, so corners
// that faces share are stored once (a box is 8 corners, not 24), which spares vertex work. A vertex
// colour's alpha says how the vertex is shaded: kPaint vertices take the Visual's colour times
// their own (the livery a scene chooses), kFixed vertices keep their own colour (glass, metal,
// markings); both are lit by the sun. kGlow vertices shine in their own colour, unlit (engines,
// eyes), and kGlowPaint ones shine in the Visual's colour (the core of a shot, whose colour the
// content picks).

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace skylance_render {

inline constexpr float kPaint = 1.0f;
inline constexpr float kFixed = 2.0f / 3.0f;
inline constexpr float kGlowPaint = 1.0f / 3.0f;
inline constexpr float kGlow = 0.0f;

struct ModelVertex {
  glm::vec3 position;
  glm::vec4 colour;  // rgb, and the shading kind in alpha
};

struct ModelMesh {
  std::vector<ModelVertex> vertices;
  // Three per triangle, wound so that the corners turn counter-clockwise (by the right-hand
  // rule) about the face's outward normal.
  std::vector<uint32_t> indices;

  size_t triangles() const { return indices.size() / 3; }
};

}  // namespace skylance_render
