#pragma once
// The models and shapes of a frame, drawn in batches: every copy of one mesh in one draw call
// (instanced), solid ones first with depth writes, see-through ones after (the shield bubble, the
// gate), far to near, without depth writes and brighter at their rims.

#include <vector>

#include "render/gl_program.h"
#include "render/render_stats.h"
#include "render/world/gpu_mesh.h"
#include "render/world/mesh_store.h"
#include "render/world/world_camera.h"

namespace skylance_render {

class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // Empties the batches; `slots` is the store's slot count.
  void begin(int slots);
  void add(int slot, const MeshInstance& instance, bool see_through);
  // Uploads every copy of the frame into the instance buffer, in one go.
  void upload(const WorldCamera& camera);
  void draw_solid(const MeshStore& store, const WorldCamera& camera, RenderStats& stats);
  void draw_see_through(const MeshStore& store, const WorldCamera& camera, RenderStats& stats);

  // The sea's height this frame (rocks are wet and surf breaks where they meet it).
  void set_sea_height(float height) { sea_height_ = height; }

 private:
  void set_uniforms(const WorldCamera& camera, bool rim);
  void draw(const std::vector<std::vector<MeshInstance>>& batches,
            const std::vector<size_t>& offsets, const MeshStore& store, RenderStats& stats);

  GlProgram program_;
  GLuint instances_ = 0;
  std::vector<std::vector<MeshInstance>> solid_, see_through_;  // by mesh slot
  std::vector<size_t> solid_offsets_, see_through_offsets_;     // bytes into the buffer
  std::vector<MeshInstance> staging_;
  float sea_height_ = -1e9f;
};

}  // namespace skylance_render
