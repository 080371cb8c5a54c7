/*
 * Lays styled text out, centres the block on a rect's height and turns the glyphs into tinted
 * quads in a shared batch. The layout gives pen positions relative to a line's left end; draw adds
 * the alignment and rounds, then hands over to glyph, or to placeholder when the font has no
 * glyph. The atlas is shared and can fill up in the middle of a text, in which case the batch is
 * flushed early, so one text may take more than one draw call.
 */
#include "render/text_painter.h"

#include <algorithm>
#include <cmath>

#include "render/glyph_atlas.h"
#include "render/ui_batch.h"

namespace skylance_render {

void TextPainter::draw(const PictureRect& r, std::span<const TextPiece> pieces, LineAlign align) {
  // A wrap of 0 would turn wrapping off in lay_out, so a rect without width asks for 1 pixel
  // instead.
  const TextLayout layout = lay_out(faces_, pieces, std::max(1.0f, r.w));
  // A block taller than the rect spills evenly: 30 pixels of text in a height of 20 start 5 above
  // r.y.
  float top = r.y + (r.h - layout.height) * 0.5f;
  for (const LaidLine& line : layout.lines) {
    const float left = align == LineAlign::left    ? r.x
                       : align == LineAlign::right ? r.x + r.w - line.width
                                                   : r.x + (r.w - line.width) * 0.5f;
    // The running top stays unrounded, so rounding errors do not add up from line to line.
    const float baseline = std::round(top + line.ascent);
    for (size_t i = line.first; i < line.last; ++i) {
      const LaidGlyph& g = layout.glyphs[i];
      const TextPiece& piece = pieces[static_cast<size_t>(g.piece)];
      const float pen = std::round(left + g.x);
      if (g.glyph)
        glyph(piece, g.glyph, pen, baseline);
      else if (g.character != ' ')
        placeholder(piece, pen, baseline);
    }
    top += line.height;
  }
}

void TextPainter::glyph(const TextPiece& piece, int index, float pen, float baseline) {
  const FontStyle style = font_style(piece.bold, piece.italic);
  const int em = em_pixels(piece.pixels);
  std::optional<AtlasGlyph> g = atlas_.glyph(style, index, em);
  if (!g) {
    // A full atlas: what is batched so far is drawn from it as it is, then it starts afresh.
    batch_.flush(atlas_);
    // The flush must come first: batched quads hold texel positions in the atlas's present
    // contents, and clearing earlier would leave them sampling other glyphs.
    atlas_.clear();
    g = atlas_.glyph(style, index, em);
  }
  // Failing again straight after a clear means that more room will not help, so the box stands in.
  if (!g) return placeholder(piece, pen, baseline);
  if (g->w == 0) return;
  const float x = pen + static_cast<float>(g->left), y = baseline + static_cast<float>(g->top);
  const auto u = static_cast<float>(g->x), v = static_cast<float>(g->y);
  batch_.textured(x, y, x + static_cast<float>(g->w), y + static_cast<float>(g->h), u, v,
                  u + static_cast<float>(g->w), v + static_cast<float>(g->h), piece.colour);
}

void TextPainter::placeholder(const TextPiece& piece, float pen, float baseline) {
  // A hollow box as tall as a capital, inside the advance a missing character takes.
  const float em = static_cast<float>(em_pixels(piece.pixels));
  // The stroke is 2 pixels at an em of 28, and never thinner than 1.
  const float line = std::max(1.0f, std::round(em / 14.0f));
  const float x0 = pen + std::round(em * 0.08f);
  // With an em of 50 the box runs from pen + 4 to pen + 26 and is 36 high.
  const float x1 = pen + std::round(em * (kPlaceholderAdvance - 0.08f));
  const float y0 = baseline - std::round(em * 0.72f), y1 = baseline;
  batch_.rect(x0, y0, x1, y0 + line, piece.colour);
  batch_.rect(x0, y1 - line, x1, y1, piece.colour);
  // The sides stop at the top and bottom bars, so a translucent colour is not blended twice in the
  // corners.
  batch_.rect(x0, y0 + line, x0 + line, y1 - line, piece.colour);
  batch_.rect(x1 - line, y0 + line, x1, y1 - line, piece.colour);
}

}  // namespace skylance_render
