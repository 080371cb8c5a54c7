#include "render/frame_renderer.h"

#include "render/world_renderer.h"

namespace skylance_render {

// The world only, until the interface's pass joins it here.
struct FrameRenderer::Impl {
  WorldRenderer world;
};

FrameRenderer::FrameRenderer() : impl_(std::make_unique<Impl>()) {}
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::draw(const sky::World& world, glm::ivec2 picture) {
  impl_->world.draw(world, picture);
}

void FrameRenderer::fill(const PictureRect&, glm::vec4) {}
void FrameRenderer::text(const PictureRect&, std::string_view, glm::vec4, float, int, bool) {}
void FrameRenderer::end_frame() {}

RenderStats FrameRenderer::stats() const {
  return impl_->world.stats();
}

}  // namespace skylance_render
