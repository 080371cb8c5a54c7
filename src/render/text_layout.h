#pragma once
// Text set in lines from the font's own advances and kerning: pieces of UTF-8 text, each in its
// own style and size, side by side on a line; a new line in the text starts another, and a text
// wider than its room is wrapped at spaces (inside a word only when the word alone is too long).
// A line is as tall as its largest piece, and its pieces share one baseline.

#include <glm/vec4.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "render/font_faces.h"

namespace skylance_render {

// A stretch of text in one style.
struct TextPiece {
  std::string_view text;  // UTF-8; must outlive the layout's use
  glm::vec4 colour{1.0f};
  float pixels = 16.0f;  // the em, in picture pixels; set in whole pixels from 4 to 400
  bool bold = false;
  bool italic = false;
};

// Whole pixels, as the glyphs are baked.
int em_pixels(float pixels);

struct LaidGlyph {
  float x = 0.0f;  // the pen, in pixels from the line's left end
  char32_t character = 0;
  int glyph = 0;  // the font's glyph; 0 when the font lacks it (drawn as a placeholder)
  int piece = 0;  // index of its TextPiece
};

struct LaidLine {
  size_t first = 0, last = 0;  // its glyphs: [first, last)
  float width = 0.0f;          // pixels, without trailing spaces
  float ascent = 0.0f;         // from the line's top to its baseline
  float height = 0.0f;         // pixels: the step to the next line
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  std::vector<LaidLine> lines;
  float width = 0.0f;   // the widest line
  float height = 0.0f;  // all lines
};

// How wide a missing character's placeholder is, in em (its box is drawn inside it).
inline constexpr float kPlaceholderAdvance = 0.6f;

// Lays the pieces out. With `wrap` > 0 a text wider than `wrap` pixels is wrapped to it; one that
// fits keeps its lines exactly.
TextLayout lay_out(const FontFaces& faces, std::span<const TextPiece> pieces, float wrap = 0.0f);

// The next character of UTF-8 text from `at` (advanced past it); a broken sequence reads as
// U+FFFD, one byte at a time, so nothing is lost and nothing stops.
char32_t next_character(std::string_view text, size_t& at);

}  // namespace skylance_render
