/*
 * Loads the typeface files into memory and answers metric queries in em, which callers multiply by
 * their pixel size. The constructor insists on the regular face and points any style that fails to
 * load at index 0, so lookups through that table land on a parsed face. A glyph index belongs to
 * one face: give advance() and kerning() the style that glyph() was asked with.
 */
#include "render/font_faces.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace skylance_render {

std::filesystem::path FontFaces::default_folder() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("SKYLANCE_FONT_DIR"); dir && *dir) return dir;
  return SKYLANCE_FONT_DIR;
}

std::filesystem::path FontFaces::file_of(const std::filesystem::path& folder, FontStyle style) {
  switch (style) {
    case FontStyle::bold:
      return folder / "DejaVuSans-Bold.ttf";
    case FontStyle::italic:
      return folder / "DejaVuSans-Oblique.ttf";
    case FontStyle::bold_italic:
      return folder / "DejaVuSans-BoldOblique.ttf";
    case FontStyle::regular:
      break;
  }
  return folder / "DejaVuSans.ttf";
}

bool FontFaces::load(const std::filesystem::path& file, Face& face, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return false;
  }
  // The parsed info points into these bytes, so they are filled before stbtt_InitFont and left
  // alone afterwards.
  face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // stb_truetype trusts the tables it is given; a file too short for a header is refused first.
  const int offset =
      face.bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(face.bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face.info, face.bytes.data(), offset)) {
    why = "is not a TrueType font";
    face.bytes.clear();
    return false;
  }
  face.em = stbtt_ScaleForMappingEmToPixels(&face.info, 1.0f);
  // Without an 'x' in the font x_height stays 0, and GlyphAtlas then skips its vertical stretch.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (stbtt_GetCodepointBox(&face.info, 'x', &x0, &y0, &x1, &y1))
    face.x_height = static_cast<float>(y1) * face.em;
  return true;
}

FontFaces::FontFaces(const std::filesystem::path& folder) {
  std::string why;
  const std::filesystem::path regular = file_of(folder, FontStyle::regular);
  if (!load(regular, faces_[0], why))
    throw std::runtime_error("the font " + regular.string() + " " + why +
                             " (install fonts-dejavu-core, or set SKYLANCE_FONT_DIR)");
  // Indices are FontStyle values: if italic (2) fails, slots_[2] is 0 and the reason is dropped.
  for (size_t s = 1; s < faces_.size(); ++s)
    slots_[s] = load(file_of(folder, static_cast<FontStyle>(s)), faces_[s], why) ? s : 0;

  // stb_truetype reports descent as negative, so subtracting it adds: 1900, -480 and 0 make 2380
  // units, about 1.16 em at 2048 units per em.
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&faces_[0].info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * faces_[0].em;
  line_height_ = static_cast<float>(ascent - descent + gap) * faces_[0].em;
}

int FontFaces::glyph(FontStyle style, char32_t c) const {
  return stbtt_FindGlyphIndex(&face(style), static_cast<int>(c));
}

float FontFaces::advance(FontStyle style, int glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face(style), glyph, &advance, &bearing);
  return static_cast<float>(advance) * em_scale(style);
}

float FontFaces::kerning(FontStyle style, int left, int right) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&face(style), left, right)) * em_scale(style);
}

}  // namespace skylance_render
