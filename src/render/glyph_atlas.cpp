#include "render/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace skylance_render {

namespace {

// Empty texels around each glyph, so that filtering never reads a neighbour's ink.
constexpr int kAtlasPad = 1;
// The solid block in the corner: 3 × 3 texels, sampled at its centre texel.
constexpr int kSolidSide = 3;
constexpr int kSmallestAtlas = 256;
constexpr int kLargestAtlas = 4096;

uint64_t glyph_key(FontStyle style, int glyph, int pixels) {
  return (static_cast<uint64_t>(style) << 48) | (static_cast<uint64_t>(pixels) << 32) |
         static_cast<uint32_t>(glyph);
}

}  // namespace

GlyphAtlas::GlyphAtlas(const FontFaces& faces, int side, int max_side) : faces_(faces) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  max_side_ =
      std::clamp(std::min(static_cast<int>(largest), max_side), kSmallestAtlas, kLargestAtlas);
  side_ = std::clamp(side, kSmallestAtlas, max_side_);
  texels_.assign(static_cast<size_t>(side_) * static_cast<size_t>(side_), 0);
  glGenTextures(1, &texture_);
  start();
}

GlyphAtlas::~GlyphAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::start() {
  glyphs_.clear();
  shelves_.clear();
  for (int y = 0; y < kSolidSide; ++y)
    std::memset(&texels_[static_cast<size_t>(y) * static_cast<size_t>(side_)], 255, kSolidSide);
  shelves_.push_back({0, kSolidSide + kAtlasPad, kSolidSide + kAtlasPad});
  dirty_top_ = 0;
  dirty_bottom_ = side_;
}

void GlyphAtlas::clear() {
  std::fill(texels_.begin(), texels_.end(), uint8_t{0});
  start();
}

std::optional<AtlasGlyph> GlyphAtlas::place(int w, int h) {
  const int pw = w + kAtlasPad, ph = h + kAtlasPad;
  // The first shelf the glyph fits that it does not waste much of; else a new shelf below.
  for (Shelf& s : shelves_) {
    if (ph > s.h || s.h > ph + ph / 3 + 2 || s.x + pw > side_) continue;
    AtlasGlyph g{s.x, s.y, w, h};
    s.x += pw;
    return g;
  }
  const Shelf& last = shelves_.back();
  const int y = last.y + last.h;
  if (y + ph > side_ || pw > side_) return std::nullopt;
  shelves_.push_back({y, ph, pw});
  return AtlasGlyph{0, y, w, h};
}

bool GlyphAtlas::grow() {
  if (side_ * 2 > max_side_) return false;
  const size_t old_side = static_cast<size_t>(side_), new_side = old_side * 2;
  std::vector<uint8_t> bigger(new_side * new_side, 0);
  for (size_t y = 0; y < old_side; ++y)
    std::memcpy(&bigger[y * new_side], &texels_[y * old_side], old_side);
  texels_ = std::move(bigger);
  side_ = static_cast<int>(new_side);
  resized_ = true;
  return true;
}

std::optional<AtlasGlyph> GlyphAtlas::glyph(FontStyle style, int glyph, int pixels) {
  pixels = std::clamp(pixels, 4, 400);
  const uint64_t key = glyph_key(style, glyph, pixels);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  const stbtt_fontinfo& face = faces_.face(style);
  const float scale = static_cast<float>(pixels) * faces_.em_scale(style);
  // Stretched upright by at most half a pixel so that the x-height is whole pixels: the tops of
  // lower-case letters, and with them the bars of most others, then fall on a pixel's edge
  // instead of smearing over two rows.
  const float x_height = faces_.x_height(style) * static_cast<float>(pixels);
  const float scale_y = x_height >= 1.0f ? scale * std::round(x_height) / x_height : scale;
  // Moved sideways by at most half a pixel so that the glyph's left edge (for most letters a
  // stem) starts on a pixel's edge.
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face, glyph, &advance, &bearing);
  const float left = static_cast<float>(bearing) * scale;
  const float shift_x = std::round(left) - left;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&face, glyph, scale, scale_y, shift_x, 0.0f, &x0, &y0, &x1, &y1);
  AtlasGlyph g;
  if (x1 > x0 && y1 > y0) {
    std::optional<AtlasGlyph> at = place(x1 - x0, y1 - y0);
    while (!at && grow()) at = place(x1 - x0, y1 - y0);
    if (!at) return std::nullopt;
    g = *at;
    stbtt_MakeGlyphBitmap(&face, &texels_[static_cast<size_t>(g.y) * side_ + g.x], g.w, g.h, side_,
                          scale, scale, glyph);
    dirty_top_ = std::min(dirty_top_, g.y);
    dirty_bottom_ = std::max(dirty_bottom_, g.y + g.h);
  }
  g.left = x0;
  g.top = y0;
  glyphs_.emplace(key, g);
  return g;
}

void GlyphAtlas::bind() {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (resized_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side_, side_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 texels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    resized_ = false;
  } else if (dirty_bottom_ > dirty_top_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirty_top_, side_, dirty_bottom_ - dirty_top_, GL_RED,
                    GL_UNSIGNED_BYTE, &texels_[static_cast<size_t>(dirty_top_) * side_]);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // GL's default, which other uploads may count on
  dirty_top_ = side_;
  dirty_bottom_ = 0;
}

}  // namespace skylance_render
