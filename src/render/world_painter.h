#pragma once
// Draws the 3D world as the camera tagged "MainCamera" sees it: every Visual as its low-poly
// shape, every mesh with a visible Renderer, textured surfaces (the ocean) as a moving pattern
// that follows their material's texture offset, and playing particle effects as bursts of
// sparks. Faces are flat-shaded by one sun and painted far to near (no depth buffer: SDL's
// geometry rendering has none), so a scene of a few hundred small shapes sorts well.

#include <SDL.h>

#include <vector>

#include "render/camera_view.h"
#include "render/shape_meshes.h"

namespace sky {
class World;
class Object;
struct Mesh;
}  // namespace sky

namespace skylance_render {

class WorldPainter {
 public:
  // The sky behind everything, then the world. Without a camera only the sky colour is drawn.
  void paint(const sky::World& world, SDL_Renderer* renderer, glm::vec2 picture);

  // Triangles painted by the last paint(), for tests and the benchmark.
  size_t last_triangles() const { return faces_.size(); }

 private:
  struct Face {
    glm::vec3 view[3];  // view space
    SDL_Color colour;
    float depth;  // view z of the centre, for sorting
  };
  void collect(const sky::Object& object, const sky::World& world);
  void add_mesh(const sky::Mesh& mesh, const glm::mat4& to_world, glm::vec4 colour, bool textured,
                glm::vec2 uv_offset, glm::vec2 uv_scale);
  void add_face(const glm::vec3 (&world)[3], glm::vec4 colour);
  void add_burst(const sky::Object& object, float progress, glm::vec4 colour);
  void draw(SDL_Renderer* renderer);

  ShapeMeshes shapes_;
  CameraView camera_;
  std::vector<Face> faces_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<glm::vec3> clip_a_, clip_b_;  // polygons while clipping, kept to reuse their memory
};

}  // namespace skylance_render
