/*
 * Draws a frame through one shared batch that is flushed twice: draw() paints the world first,
 * then gathers and flushes the interface over it; fill() and text() queue overlays that
 * end_frame() flushes. Without that last call, queued overlays can be left out of the picture.
 */
#include "render/frame_renderer.h"

#include <algorithm>

#include "render/font_faces.h"
#include "render/glyph_atlas.h"
#include "render/interface_pass.h"
#include "render/text_painter.h"
#include "render/ui_batch.h"
#include "render/world_renderer.h"

namespace skylance_render {

// The fonts come first: a missing typeface is reported before any program is compiled.
struct FrameRenderer::Impl {
  explicit Impl(const std::filesystem::path& font_folder) : faces(font_folder) {}

  // Members are built in this order: the atlas needs faces, text needs faces, atlas and batch, and
  // interface needs text and batch.
  FontFaces faces;
  WorldRenderer world;
  GlyphAtlas atlas{faces};
  UiBatch batch;
  TextPainter text{faces, atlas, batch};
  InterfacePass interface { text, batch };
};

FrameRenderer::FrameRenderer() : FrameRenderer(FontFaces::default_folder()) {}
FrameRenderer::FrameRenderer(const std::filesystem::path& font_folder)
    : impl_(std::make_unique<Impl>(font_folder)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::draw(const sky::World& world, glm::ivec2 picture) {
  impl_->world.draw(world, picture);
  impl_->batch.begin(picture);
  impl_->interface.gather(world, picture);
  impl_->batch.flush(impl_->atlas);
}

void FrameRenderer::fill(const PictureRect& r, glm::vec4 colour) {
  impl_->batch.rect(r.x, r.y, r.x + r.w, r.y + r.h, colour);
}

void FrameRenderer::text(const PictureRect& r, std::string_view text, glm::vec4 colour,
                         float pixels, int align, bool bold) {
  // Clamped before the cast, so -1 draws as left (0) and 7 as right (2).
  impl_->text.draw(r, TextPiece{text, colour, pixels, bold},
                   static_cast<LineAlign>(std::clamp(align, 0, 2)));
}

void FrameRenderer::end_frame() {
  impl_->batch.flush(impl_->atlas);
}

RenderStats FrameRenderer::interface_stats() const {
  return impl_->batch.stats();
}

RenderStats FrameRenderer::stats() const {
  RenderStats s = impl_->world.stats();
  s += impl_->batch.stats();
  return s;
}

}  // namespace skylance_render
