#pragma once
// The sea: the surface whose Renderer material names a texture ("ocean"), drawn as a plane at
// the surface's height that reaches the horizon in every view (a slab of any size would show its
// edge), with lit swell, glints of the sun, foam on the crests and the sky mirrored at grazing
// angles. Its pattern lies where the surface's texture lies, in the material's repeats and
// offset, so the scroller's offset moves it; the swell also moves with the game clock.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/gl_program.h"
#include "render/render_stats.h"
#include "render/world/world_camera.h"

namespace skylance_render {

struct SeaSurface {
  float height = 0.0f;  // world y of the surface's top
  glm::vec4 u{0.0f};    // world point (x, y, z, 1) to texture u, in repeats
  glm::vec4 v{0.0f};    // and to v
  glm::vec3 colour{0.1f, 0.35f, 0.55f};
};

class SeaPass {
 public:
  SeaPass();
  ~SeaPass();
  SeaPass(const SeaPass&) = delete;
  SeaPass& operator=(const SeaPass&) = delete;

  void draw(const SeaSurface& sea, const WorldCamera& camera, double clock, RenderStats& stats);

 private:
  GlProgram program_;
  GLuint vao_ = 0;
};

}  // namespace skylance_render
