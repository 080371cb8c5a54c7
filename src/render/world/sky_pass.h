#pragma once
// The sky behind everything: a gradient from the zenith down to a hazy horizon (the fog's own
// colour, so far things melt into it), with the sun's halo. Drawn after the solid world, only
// where nothing else stands (at the far plane, depth-tested), which spares its cost under the
// sea.

#include "render/gl_program.h"
#include "render/render_stats.h"
#include "render/world/world_camera.h"

namespace skylance_render {

class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  void draw(const WorldCamera& camera, RenderStats& stats);

 private:
  GlProgram program_;
  GLuint vao_ = 0;
};

}  // namespace skylance_render
