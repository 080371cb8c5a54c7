#pragma once
// One whole frame of a world: the 3D world from its camera, then the interface on top on the
// 1920×1080 reference canvas, then whatever overlays the host adds (an advert, a pause cover, a
// frame counter). The window, the pictures and the web page all draw through this one class, so
// each shows the same frame. Needs a current OpenGL ES 3.0 context for its whole life.

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

#include "render/render_stats.h"

namespace sky {
class World;
}

namespace skylance_render {

class WorldRenderer;

// A rectangle in picture pixels, y down from the top-left corner.
struct PictureRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class FrameRenderer {
 public:
  // Compiles the programs and builds the glyph atlas from DejaVu Sans (the folder
  // SKYLANCE_FONT_DIR names, or the one fonts-dejavu-core installs); throws std::runtime_error
  // naming the font file or the program that fails.
  FrameRenderer();
  // The same with the typeface's folder given, for a host that keeps the fonts elsewhere.
  explicit FrameRenderer(const std::filesystem::path& font_folder);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // The world and its interface into the bound framebuffer, whose size is `picture` pixels.
  void draw(const sky::World& world, glm::ivec2 picture);

  // Overlays, after draw() and before end_frame(), over everything drawn so far. `align`: 0
  // left, 1 centre, 2 right; `pixels` is the text's height.
  void fill(const PictureRect& rect, glm::vec4 colour);
  void text(const PictureRect& rect, std::string_view text, glm::vec4 colour, float pixels,
            int align, bool bold = false);
  // Flushes the overlays; the frame is complete in the framebuffer after it.
  void end_frame();

  // Draw calls and triangles of the frame so far (world, interface and overlays).
  RenderStats stats() const;
  // Those of the interface and the overlays alone.
  RenderStats interface_stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace skylance_render
