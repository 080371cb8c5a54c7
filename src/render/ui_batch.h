#pragma once
// The interface's geometry for one frame: textured, coloured triangles in picture pixels (y down
// from the top-left corner), gathered on the CPU in drawing order and sent as one vertex buffer,
// drawn in one call over whatever the framebuffer holds, with blending and without depth. Every
// quad samples the glyph atlas (solid fills its full-coverage texel), so nothing splits the batch
// but a flush.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "render/gl_program.h"
#include "render/render_stats.h"

namespace skylance_render {

class GlyphAtlas;

class UiBatch {
 public:
  // Needs a current context: compiles the program, makes the buffers.
  UiBatch();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Starts a frame of `picture` pixels: forgets the counts and anything not flushed.
  void begin(glm::ivec2 picture);

  // An axis-aligned rect of solid colour; x0 < x1, y0 < y1 in picture pixels.
  void rect(float x0, float y0, float x1, float y1, glm::vec4 colour);
  // A rect textured from the atlas texels [u0, u1) × [v0, v1), tinted by `colour`.
  void textured(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                glm::vec4 colour);
  void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour);

  // Draws what was gathered since the last flush in one call, then starts gathering anew.
  void flush(GlyphAtlas& atlas);
  bool empty() const { return indices_.empty(); }

  const RenderStats& stats() const { return stats_; }

 private:
  struct Vertex {
    float x, y;  // picture pixels
    float u, v;  // atlas texels
    uint8_t rgba[4];
  };
  uint32_t vertex(float x, float y, float u, float v, const uint8_t* rgba);

  GlProgram program_;
  GLint picture_uniform_ = -1, atlas_uniform_ = -1, sampler_uniform_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  glm::ivec2 picture_{1, 1};
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  RenderStats stats_;
};

}  // namespace skylance_render
