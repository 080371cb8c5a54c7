#pragma once
// A model mesh on the GPU: its vertices and indices uploaded once into buffers of their own, a
// vertex array that reads them, and the per-copy attributes (placement, tint, hit flash) read
// from an instance buffer shared by every mesh of the frame.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "render/gl.h"
#include "render/world/model_mesh.h"

namespace skylance_render {

// One copy of a mesh in a frame.
struct MeshInstance {
  glm::mat4 model;   // the mesh's unit box to world (the Visual's size folded in)
  glm::vec4 tint;    // the Visual's colour (times the material's); alpha for see-through ones
  glm::vec4 params;  // x: hit flash 0..1; y: 1 for rock (scenery meshes); z, w: unused
};

class GpuMesh {
 public:
  // `two_sided`: drawn from both sides (a mesh whose winding says nothing of its outside); other
  // meshes show only the faces turned to the camera.
  GpuMesh(const ModelMesh& mesh, bool two_sided);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Draws `count` copies whose MeshInstance records start `offset` bytes into `instances`.
  void draw(GLuint instances, size_t offset, int count) const;
  int triangles() const { return index_count_ / 3; }

 private:
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  GLsizei index_count_ = 0;
  bool two_sided_ = false;
};

}  // namespace skylance_render
