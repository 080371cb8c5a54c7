#include "render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace skylance_render {

namespace {

struct SetChar {
  char32_t c;
  int piece;
  int glyph;
  float advance;  // pixels
  float kern;     // pixels, against the character before it in the same piece
};

float width_of(const std::vector<SetChar>& chars, size_t first, size_t last) {
  float w = 0.0f;
  for (size_t i = first; i < last; ++i) w += (i > first ? chars[i].kern : 0.0f) + chars[i].advance;
  return w;
}

// The characters of all pieces with their advances; control characters other than a new line
// take no room and are dropped.
std::vector<SetChar> set_characters(const FontFaces& faces, std::span<const TextPiece> pieces) {
  std::vector<SetChar> chars;
  for (size_t p = 0; p < pieces.size(); ++p) {
    const TextPiece& piece = pieces[p];
    const FontStyle style = font_style(piece.bold, piece.italic);
    const float em = static_cast<float>(em_pixels(piece.pixels));
    int previous = -1;
    for (size_t at = 0; at < piece.text.size();) {
      const char32_t c = next_character(piece.text, at);
      if (c < 0x20 && c != '\n') continue;
      SetChar sc{c, static_cast<int>(p), 0, 0.0f, 0.0f};
      if (c != '\n') {
        sc.glyph = faces.glyph(style, c);
        // Whole pixels, so that each glyph (baked at a whole-pixel offset) keeps the same gap to
        // its neighbour wherever it stands: even spacing is worth more than a fraction of a pixel.
        sc.advance =
            std::round(sc.glyph ? faces.advance(style, sc.glyph) * em : kPlaceholderAdvance * em);
        if (previous > 0 && sc.glyph)
          sc.kern = std::round(faces.kerning(style, previous, sc.glyph) * em);
      }
      previous = c == '\n' ? -1 : sc.glyph;
      chars.push_back(sc);
    }
  }
  return chars;
}

// Breaks [first, last) (no new line inside) into lines no wider than `wrap`: at the last space
// that fits, else before the character that does not. Spaces at a break are dropped.
void wrap_segment(const std::vector<SetChar>& chars, size_t first, size_t last, float wrap,
                  std::vector<std::pair<size_t, size_t>>& out) {
  size_t start = first;
  while (start < last) {
    float x = 0.0f;
    size_t space = start, i = start;
    for (; i < last; ++i) {
      const float w = (i > start ? chars[i].kern : 0.0f) + chars[i].advance;
      if (x + w > wrap && i > start && chars[i].c != ' ') break;
      x += w;
      if (chars[i].c == ' ') space = i;
    }
    if (i == last) {
      out.emplace_back(start, last);
      return;
    }
    size_t end = space > start ? space : i;
    while (end > start + 1 && chars[end - 1].c == ' ') --end;
    out.emplace_back(start, end);
    start = end;
    while (start < last && chars[start].c == ' ') ++start;
  }
}

}  // namespace

int em_pixels(float pixels) {
  return std::clamp(static_cast<int>(std::lround(pixels)), 4, 400);
}

char32_t next_character(std::string_view s, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  const int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
  if (length == 1) return s[at++];
  char32_t c = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  bool ok = length > 0 && at + static_cast<size_t>(length) <= s.size();
  for (int k = 1; ok && k < length; ++k) {
    ok = (byte(at + static_cast<size_t>(k)) & 0xC0) == 0x80;
    c = (c << 6) | (byte(at + static_cast<size_t>(k)) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are broken too.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  ok = ok && c >= kLeast[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
  if (!ok) {
    ++at;
    return 0xFFFD;
  }
  at += static_cast<size_t>(length);
  return c;
}

TextLayout lay_out(const FontFaces& faces, std::span<const TextPiece> pieces, float wrap) {
  TextLayout out;
  const std::vector<SetChar> chars = set_characters(faces, pieces);
  if (chars.empty()) return out;

  // The lines the text's own new lines make; then each wrapped if the text is too wide.
  std::vector<std::pair<size_t, size_t>> segments, lines;
  size_t start = 0;
  for (size_t i = 0; i <= chars.size(); ++i)
    if (i == chars.size() || chars[i].c == '\n') {
      segments.emplace_back(start, i);
      start = i + 1;
    }
  float widest = 0.0f;
  for (auto [a, b] : segments) widest = std::max(widest, width_of(chars, a, b));
  const bool wrapping = wrap > 0.0f && widest > wrap;
  for (auto [a, b] : segments) {
    if (wrapping && a < b)
      wrap_segment(chars, a, b, wrap, lines);
    else
      lines.emplace_back(a, b);
  }

  for (auto [a, b] : lines) {
    LaidLine line;
    line.first = out.glyphs.size();
    float x = 0.0f;
    for (size_t i = a; i < b; ++i) {
      x += i > a ? chars[i].kern : 0.0f;
      out.glyphs.push_back({x, chars[i].c, chars[i].glyph, chars[i].piece});
      x += chars[i].advance;
      const float em = static_cast<float>(em_pixels(pieces[chars[i].piece].pixels));
      line.ascent = std::max(line.ascent, faces.ascent() * em);
      line.height = std::max(line.height, faces.line_height() * em);
    }
    line.last = out.glyphs.size();
    size_t visible = b;
    while (visible > a && chars[visible - 1].c == ' ') --visible;
    line.width = width_of(chars, a, visible);
    if (a == b) {
      // An empty line is as tall as the text around it.
      const int piece = chars[std::min(a, chars.size() - 1)].piece;
      const float em = static_cast<float>(em_pixels(pieces[piece].pixels));
      line.ascent = faces.ascent() * em;
      line.height = faces.line_height() * em;
    }
    out.width = std::max(out.width, line.width);
    out.height += line.height;
    out.lines.push_back(line);
  }
  return out;
}

}  // namespace skylance_render
