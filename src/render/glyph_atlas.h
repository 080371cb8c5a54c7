#pragma once
// The interface's one texture: glyphs rasterised by stb_truetype as coverage (one byte a texel),
// each baked at the whole-pixel size it is drawn at, the first time it is drawn, and kept. Text is
// then copied texel for texel to whole pixels, as crisp as the rasteriser makes it at every size
// from the smallest label to a title; a screen uses a few sizes, so the atlas stays small. A
// fully covered block in its corner serves solid fills, so that fills and text share the texture
// and a whole interface draws in one call.
//
// Glyphs are packed on shelves. A full atlas doubles (keeping what it holds where it is) up to
// the largest texture the context allows; beyond that glyph() reports it full and the caller
// draws what it has batched, clears the atlas and asks again.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "render/font_faces.h"
#include "render/gl.h"

namespace skylance_render {

// Where a baked glyph lies in the atlas (texels) and where it sits against the pen: its top-left
// corner is `left` pixels right of the pen and `top` pixels below the baseline (negative: above).
struct AtlasGlyph {
  int x = 0, y = 0, w = 0, h = 0;
  int left = 0, top = 0;
};

class GlyphAtlas {
 public:
  // Needs a current context. `side` is the first texture's width and height in texels; it grows
  // up to `max_side` (and no further than the context allows).
  explicit GlyphAtlas(const FontFaces& faces, int side = 1024, int max_side = 4096);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The font's glyph `glyph` of `style` at an em of `pixels` (whole pixels, 4 to 400), baked on
  // first use; a glyph without ink (a space) has w = h = 0. Empty when the atlas is full.
  std::optional<AtlasGlyph> glyph(FontStyle style, int glyph, int pixels);
  // Forgets every glyph (the solid block stays).
  void clear();

  // Sends the texels baked since the last call to the texture and binds it to unit 0.
  void bind();
  // The centre of a texel of full coverage, in texels on both axes: what solid fills sample.
  static constexpr float kSolidTexel = 1.5f;
  int side() const { return side_; }
  size_t glyphs() const { return glyphs_.size(); }

 private:
  struct Shelf {
    int y = 0, h = 0, x = 0;  // x: the next free texel of the shelf
  };
  std::optional<AtlasGlyph> place(int w, int h);
  bool grow();
  void start();

  const FontFaces& faces_;
  int side_ = 0, max_side_ = 0;
  std::vector<uint8_t> texels_;  // side_ × side_, rows from the texture's first
  std::vector<Shelf> shelves_;
  int dirty_top_ = 0, dirty_bottom_ = 0;  // rows baked but not yet sent
  bool resized_ = true;                   // the texture needs its storage (re)made
  GLuint texture_ = 0;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace skylance_render
