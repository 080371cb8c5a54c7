/*
 * Collects coloured, textured triangles in CPU arrays and sends them to OpenGL ES in one indexed
 * draw per flush. begin sets the picture size and empties the arrays, the shape methods append
 * vertices and indices, and flush uploads, draws and empties them again. Solid shapes go through
 * the same shader as glyphs by sampling a fully covered texel, so drawing order is simply the
 * order of the calls. Texel positions are resolved against the atlas given to flush, so its
 * contents must not change between adding a quad and flushing it.
 */
#include "render/ui_batch.h"

#include <algorithm>
#include <cmath>

#include "render/glyph_atlas.h"

namespace skylance_render {

namespace {

// Positions arrive in pixels with y down and leave in clip space with y up: in a picture 200 wide,
// x = 50 becomes -0.5, and y = 0 becomes 1, the top. Texels are divided by the atlas side here, so
// callers never deal in 0..1 coordinates.
constexpr const char* kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_texel;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_picture;
uniform vec2 u_atlas;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_texel / u_atlas;
  v_colour = a_colour;
  gl_Position = vec4(a_position.x / u_picture.x * 2.0 - 1.0,
                     1.0 - a_position.y / u_picture.y * 2.0, 0.0, 1.0);
}
)";

// highp: a mediump coordinate cannot address single texels of a 2048-texel atlas.
constexpr const char* kUiFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D u_glyphs;
in vec2 v_uv;
in vec4 v_colour;
out vec4 colour;
void main() {
  colour = vec4(v_colour.rgb, v_colour.a * texture(u_glyphs, v_uv).r);
}
)";

// Clamping comes before the cast, since a value outside 0..255 would wrap in a byte; 0.5 gives
// 128.
uint8_t channel(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The vertex array records the attribute layout and the index buffer binding, so flush needs to
// bind just the array to get both back.
UiBatch::UiBatch() : program_("interface", kUiVertexShader, kUiFragmentShader) {
  picture_uniform_ = program_.uniform("u_picture");
  atlas_uniform_ = program_.uniform("u_atlas");
  sampler_uniform_ = program_.uniform("u_glyphs");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
  // Unbound last, so that a later index buffer binding elsewhere does not replace the one recorded
  // here.
  glBindVertexArray(0);
}

// Needs the context that made these objects to be current still.
UiBatch::~UiBatch() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiBatch::begin(glm::ivec2 picture) {
  // The vertex shader divides by this size, so it is kept at 1 or more.
  picture_ = {std::max(picture.x, 1), std::max(picture.y, 1)};
  vertices_.clear();
  indices_.clear();
  stats_ = {};
}

// The index returned counts from the last flush, so vertices_ and indices_ must be emptied
// together.
uint32_t UiBatch::vertex(float x, float y, float u, float v, const uint8_t* rgba) {
  vertices_.push_back({x, y, u, v, {rgba[0], rgba[1], rgba[2], rgba[3]}});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void UiBatch::textured(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                       float v1, glm::vec4 colour) {
  // Written as negations so that a NaN corner is rejected along with an empty or reversed rect.
  if (colour.w <= 0.0f || !(x1 > x0) || !(y1 > y0)) return;
  const uint8_t rgba[4] = {channel(colour.x), channel(colour.y), channel(colour.z),
                           channel(colour.w)};
  // Corners run clockwise on screen from the top left; the two triangles share the diagonal from a
  // to c, so four vertices serve six indices.
  const uint32_t a = vertex(x0, y0, u0, v0, rgba), b = vertex(x1, y0, u1, v0, rgba);
  const uint32_t c = vertex(x1, y1, u1, v1, rgba), d = vertex(x0, y1, u0, v1, rgba);
  indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

void UiBatch::rect(float x0, float y0, float x1, float y1, glm::vec4 colour) {
  // Every corner samples the centre of the atlas's solid block: full coverage, no filtering.
  constexpr float s = GlyphAtlas::kSolidTexel;
  textured(x0, y0, x1, y1, s, s, s, s, colour);
}

// The corners may come in either winding, because flush turns face culling off.
void UiBatch::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
  if (colour.w <= 0.0f) return;
  const uint8_t rgba[4] = {channel(colour.x), channel(colour.y), channel(colour.z),
                           channel(colour.w)};
  constexpr float s = GlyphAtlas::kSolidTexel;
  indices_.push_back(vertex(a.x, a.y, s, s, rgba));
  indices_.push_back(vertex(b.x, b.y, s, s, rgba));
  indices_.push_back(vertex(c.x, c.y, s, s, rgba));
}

void UiBatch::flush(GlyphAtlas& atlas) {
  // An empty batch leaves the GL state untouched and counts no draw call.
  if (indices_.empty()) return;
  glViewport(0, 0, picture_.x, picture_.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one, so that drawing over an opaque picture keeps it
  // opaque: 0.5 over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  atlas.bind();
  // Uniforms are set on the program in use, so these calls have to follow use().
  glUniform1i(sampler_uniform_, 0);
  glUniform2f(picture_uniform_, static_cast<float>(picture_.x), static_cast<float>(picture_.y));
  glUniform2f(atlas_uniform_, static_cast<float>(atlas.side()), static_cast<float>(atlas.side()));
  glBindVertexArray(vao_);
  // The vertex array does not restore this binding, and the upload below writes to whatever is
  // bound.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each time: the driver never waits for the previous draw to read the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
               indices_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  // Leave the state the world's passes start from.
  glDisable(GL_BLEND);
  // Depth clears obey this mask too; left off, the next clear would keep the old depths.
  glDepthMask(GL_TRUE);
  stats_.draw_calls += 1;
  stats_.triangles += static_cast<int64_t>(indices_.size() / 3);
  // Clearing keeps the vectors' capacity, so later batches can fill them without allocating again.
  vertices_.clear();
  indices_.clear();
}

}  // namespace skylance_render
