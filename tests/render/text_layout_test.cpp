// Setting text in lines from the font's metrics: new lines, wrapping, kerning, pieces of several
// sizes, and reading UTF-8 that may be broken. No GL needed.

#include "render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using skylance_render::FontFaces;
using skylance_render::lay_out;
using skylance_render::TextLayout;
using skylance_render::TextPiece;

// Lays out short strings with real font metrics and checks the resulting lines, widths, heights
// and glyphs. Limits for wrapping are measured with the same fonts through width(), so hardly any
// expectation depends on a fixed pixel count. The fixture's set() makes the layout and lines()
// turns its glyph ranges back into strings to compare. The UTF-8 test needs no fonts and stands
// apart from the fixture.
constexpr float kPixels = 20.0f;

class TextLayoutTest : public ::testing::Test {
 protected:
  // Lays out the text as a single piece of kPixels; a wrap of 0 sets no limit on the width.
  TextLayout set(std::string_view text, float wrap = 0.0f) {
    const TextPiece piece{text, {1, 1, 1, 1}, kPixels};
    return lay_out(faces, std::span<const TextPiece>(&piece, 1), wrap);
  }
  // Measured without wrapping, so a text with new lines would not give the sum of its parts.
  float width(std::string_view text) { return set(text).width; }
  // The lines as the characters they hold (ASCII only).
  static std::vector<std::string> lines(const TextLayout& t) {
    std::vector<std::string> out;
    for (const auto& line : t.lines) {
      std::string s;
      // A line is a half-open range of indices into the layout's glyphs; spaces dropped at a break
      // must fall outside every range.
      for (size_t i = line.first; i < line.last; ++i) s += static_cast<char>(t.glyphs[i].character);
      out.push_back(s);
    }
    return out;
  }

  const FontFaces faces;
};

TEST_F(TextLayoutTest, LinesBreakAtNewLinesAndWrapAtSpacesOnlyWhenTooWide) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    const char* text;
    float wrap;
    Lines want;
  };
  // A limit of a word's width + 1 leaves one spare pixel, too little for another word. The first
  // case has no spare at all: a line exactly as wide as the limit must stay whole.
  const Case cases[] = {
      {"fits exactly", "one two three", width("one two three"), {"one two three"}},
      {"no room given", "one two three", 0.0f, {"one two three"}},
      {"wraps at the last space that fits",
       "one two three",
       width("one two") + 1,
       {"one two", "three"}},
      {"one word a line", "one two three", width("three") + 1, {"one", "two", "three"}},
      {"spaces at a break are dropped", "one   two", width("one") + 1, {"one", "two"}},
      {"new lines", "a\nb", 0.0f, {"a", "b"}},
      {"an empty line between", "a\n\nb", 0.0f, {"a", "", "b"}},
      {"new lines and wrapping", "one two\nthree", width("three") + 1, {"one", "two", "three"}},
      {"nothing", "", 0.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLayout t = set(c.text, c.wrap);
    EXPECT_EQ(lines(t), c.want);
    // Metrics are per pixel of text size, so they are scaled by kPixels. Three lines give three
    // times this height, and empty text gives 0.
    const float line = faces.line_height() * kPixels;
    EXPECT_NEAR(t.height, line * static_cast<float>(c.want.size()), 0.01f) << "every line as tall";
  }
}

TEST_F(TextLayoutTest, AWordLongerThanALineIsBrokenInsideAndKeepsEveryCharacter) {
  const std::string word = "Supercalifragilistic";
  const float wrap = width("Super") + 1;
  const TextLayout t = set(word, wrap);
  ASSERT_GE(t.lines.size(), 3u);
  std::string joined;
  for (const std::string& l : lines(t)) joined += l;
  // Nothing may be lost at a break, and no hyphen added.
  EXPECT_EQ(joined, word);
  for (const auto& line : t.lines) EXPECT_LE(line.width, wrap);
}

TEST_F(TextLayoutTest, KerningAndAdvancesComeFromTheFont) {
  EXPECT_LT(width("AV"), width("A") + width("V") - 0.5f) << "the pair is kerned";
  EXPECT_NEAR(width("HH"), 2 * width("H"), 0.01f) << "no kerning between H and H";
  EXPECT_GT(width("W"), width("i") * 2);
  // A missing character takes a placeholder's room.
  EXPECT_NEAR(width("\U0001F680"), skylance_render::kPlaceholderAdvance * kPixels, 0.01f);
  EXPECT_EQ(set("a\tb\r").glyphs.size(), 2u) << "control characters take no room";
}

TEST_F(TextLayoutTest, PiecesShareALineAsTallAsTheLargest) {
  const TextPiece pieces[] = {{"Wave ", {1, 1, 1, 1}, 20}, {"TWO", {1, 0.8f, 0, 1}, 60, true}};
  const TextLayout t = lay_out(faces, pieces);
  ASSERT_EQ(t.lines.size(), 1u);
  EXPECT_NEAR(t.lines[0].height, faces.line_height() * 60, 0.01f);
  EXPECT_NEAR(t.lines[0].ascent, faces.ascent() * 60, 0.01f);
  EXPECT_EQ(t.glyphs.back().piece, 1);
  // "Wave " fills glyphs 0 to 4, its space included, so glyph 5 is the T of the second piece.
  EXPECT_GT(t.glyphs[5].x, width("Wave") + 1) << "the second piece starts after the first";
}

TEST(Utf8, CharactersAreReadAndBrokenBytesReadAsReplacements) {
  struct Case {
    const char* name;
    std::string text;
    std::u32string want;
  };
  // One replacement stands for each broken byte: "a" and two bytes of a cut-off character give
  // three characters. The stray byte's literal is split because "\xFFb" would read b as another
  // hex digit.
  const Case cases[] = {
      {"ASCII", "Hi!", U"Hi!"},
      {"Latin-1", "\xC2\xB1\xC3\xA9", U"±é"},
      {"three bytes", "\xE2\x96\xB2\xE2\x80\x94", U"▲—"},
      {"four bytes", "\xF0\x9F\x9A\x80", U"\U0001F680"},
      {"a stray byte",
       "a\xFF"
       "b",
       U"a\uFFFDb"},
      {"cut short", "a\xE2\x96", U"a\uFFFD\uFFFD"},
      {"an overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::u32string got;
    // next_character() moves `at` itself, so it must advance on broken bytes too, or this loop
    // would never end.
    for (size_t at = 0; at < c.text.size();) got += skylance_render::next_character(c.text, at);
    EXPECT_EQ(got, c.want);
  }
}

}  // namespace
