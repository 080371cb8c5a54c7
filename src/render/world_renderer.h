#pragma once
// Draws the 3D world as the active object tagged "MainCamera" sees it, into the framebuffer and
// viewport that are bound: the sky and its hazy horizon, the sea, every Visual and mesh with a
// visible Renderer, particle effects, glows and shadows, with a depth buffer. Needs a current
// OpenGL ES 3.0 context for its whole life; it knows no window, event or platform.

#include <glm/vec2.hpp>
#include <memory>

#include "render/render_stats.h"

namespace sky {
class World;
}

namespace skylance_render {

class WorldRenderer {
 public:
  // Compiles its programs and uploads its meshes; throws std::runtime_error when the context
  // refuses them.
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Clears colour and depth, then draws. `picture` is the viewport's size in pixels. Without a
  // camera only the sky is drawn.
  void draw(const sky::World& world, glm::ivec2 picture);
  const RenderStats& stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace skylance_render
