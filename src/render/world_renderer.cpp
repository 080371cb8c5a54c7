#include "render/world_renderer.h"

#include "render/gl.h"

namespace skylance_render {

// A first frame: the horizon colour only, until the world's passes are drawn here.
struct WorldRenderer::Impl {};

WorldRenderer::WorldRenderer() : impl_(std::make_unique<Impl>()) {}
WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::draw(const sky::World&, glm::ivec2 picture) {
  stats_ = {};
  glViewport(0, 0, picture.x, picture.y);
  glClearColor(0.75f, 0.86f, 0.95f, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace skylance_render
