#pragma once
// The interface's typeface, DejaVu Sans in its four styles, read from the .ttf files' bytes and
// parsed by stb_truetype: the same code in every host, the browser included, since it needs no
// platform font service. Metrics are in em (multiply by the size in pixels): the size of a text
// is its em, as in any type setter, so a label of 40 pixels is as large as it always was.
// The folder is SKYLANCE_FONT_DIR from the environment when set, else the one fonts-dejavu-core
// installs.

#include <stb_truetype.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace skylance_render {

enum class FontStyle : uint8_t { regular = 0, bold = 1, italic = 2, bold_italic = 3 };
inline FontStyle font_style(bool bold, bool italic) {
  return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0));
}

class FontFaces {
 public:
  // Reads the four faces. Throws std::runtime_error naming the file when the regular face cannot
  // be read or is not a TrueType font; a missing or broken other style is drawn in the regular
  // face, which is there.
  explicit FontFaces(const std::filesystem::path& folder = default_folder());
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  static std::filesystem::path default_folder();
  static std::filesystem::path file_of(const std::filesystem::path& folder, FontStyle style);

  const stbtt_fontinfo& face(FontStyle style) const { return faces_[slot(style)].info; }
  // The font's glyph for a character; 0 when the font lacks it.
  int glyph(FontStyle style, char32_t c) const;

  // In em. The line's height is the distance between baselines of wrapped lines.
  float ascent() const { return ascent_; }
  float line_height() const { return line_height_; }
  float advance(FontStyle style, int glyph) const;
  float kerning(FontStyle style, int left, int right) const;
  // Em per font unit, for the rasteriser's scale.
  float em_scale(FontStyle style) const { return faces_[slot(style)].em; }
  // The height of a lower-case x above the baseline, in em.
  float x_height(FontStyle style) const { return faces_[slot(style)].x_height; }

 private:
  struct Face {
    std::vector<unsigned char> bytes;  // stb_truetype reads these in place: kept for the life
    stbtt_fontinfo info{};
    float em = 0.0f;        // em per font unit
    float x_height = 0.0f;  // em
  };
  size_t slot(FontStyle s) const { return slots_[static_cast<size_t>(s)]; }
  static bool load(const std::filesystem::path& file, Face& face, std::string& why);

  std::array<Face, 4> faces_;
  std::array<size_t, 4> slots_{0, 0, 0, 0};  // the face each style is drawn in
  float ascent_ = 0.0f, line_height_ = 0.0f;
};

}  // namespace skylance_render
