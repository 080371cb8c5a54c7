#pragma once
// Text into the interface's batch: pieces laid out (text_layout.h), placed in a rect and drawn
// glyph by glyph from the atlas, each glyph's corner on a whole pixel so that its texels land on
// pixels one for one. A character the font lacks is drawn as a hollow box, so a missing glyph is
// seen and never stops a frame.

#include <span>

#include "render/font_faces.h"
#include "render/frame_renderer.h"
#include "render/text_layout.h"

namespace skylance_render {

class GlyphAtlas;
class UiBatch;

// Horizontal placement of each line in its rect.
enum class LineAlign : int { left = 0, centre = 1, right = 2 };

class TextPainter {
 public:
  TextPainter(const FontFaces& faces, GlyphAtlas& atlas, UiBatch& batch)
      : faces_(faces), atlas_(atlas), batch_(batch) {}

  // The pieces in `rect` (picture pixels, y down), each line aligned as asked and the lines'
  // block centred on the rect's height; wrapped to the rect's width only when too wide for it.
  void draw(const PictureRect& rect, std::span<const TextPiece> pieces, LineAlign align);
  void draw(const PictureRect& rect, const TextPiece& piece, LineAlign align) {
    draw(rect, std::span<const TextPiece>(&piece, 1), align);
  }

  const FontFaces& faces() const { return faces_; }

 private:
  void glyph(const TextPiece& piece, int glyph, float pen_x, float baseline);
  void placeholder(const TextPiece& piece, float pen_x, float baseline);

  const FontFaces& faces_;
  GlyphAtlas& atlas_;
  UiBatch& batch_;
};

}  // namespace skylance_render
