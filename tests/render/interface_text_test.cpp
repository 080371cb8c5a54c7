// Text on the GPU: where a label's ink lands in its rect, wrapping, rich text's styles, missing
// characters, the typeface's files, and a glyph atlas that fills up.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/label.h"
#include "engine/ui/rich_label.h"
#include "interface_fixture.h"
#include "render/font_faces.h"
#include "render/glyph_atlas.h"
#include "render/text_painter.h"
#include "render/ui_batch.h"

namespace {

using render_test::Box;
using render_test::ink_box;
using render_test::light;
using render_test::Pixels;
using render_test::Rgba;
using skylance_render::FontFaces;
using skylance_render::FontStyle;

// Places labels in reference units, renders a frame and judges the text by the bounding box and
// the amount of its light pixels, so no reference picture is needed. Most tests go through the
// fixture's widgets and `frame()`. The atlas test drives the painter and the batch itself, and the
// typeface tests check how loading fails. Reference units are twice the size of picture pixels and
// run y up, while boxes read from a picture run y down.
class InterfaceText : public render_test::InterfaceRender {
 protected:
  // Returns the label itself so that a test can still set its alignment or outline before the
  // frame is drawn. The default size of 60 units is 30 pixels in the picture.
  sky::Label& label(const std::string& name, glm::vec2 min, glm::vec2 size, std::string text,
                    float font_size = 60.0f) {
    auto& l = widget(name, min, size).add<sky::Label>();
    l.text = std::move(text);
    l.font_size = font_size;
    return l;
  }
  // Turns the share of light pixels back into a count, with 0.5 added so that the cast rounds to
  // the nearest whole: a share of 0.1 in a 200 × 50 box gives 1000.
  static int ink(const Pixels& p, const Box& b) {
    return static_cast<int>(p.share(b.x0, b.y0, b.x1, b.y1, light) * b.width() * b.height() + 0.5);
  }
};

TEST_F(InterfaceText, ALabelsInkLiesInItsRectAlignedAsAsked) {
  const glm::vec2 min{460, 440}, size{1000, 200};
  const Box r = box(min, size);
  for (auto align : {sky::TextAlign::left, sky::TextAlign::centre, sky::TextAlign::right}) {
    SCOPED_TRACE(static_cast<int>(align));
    remove({"Backdrop", "Title"});
    backdrop();
    label("Title", min, size, "Skylance").alignment = align;
    const Pixels p = frame("_" + std::to_string(static_cast<int>(align)));
    // Searches the whole picture, not just the rect, so that ink spilling out widens the box and
    // fails the containment check below.
    const Box ink = ink_box(p, {0, 0, kWidth, kHeight}, light);
    ASSERT_GT(ink.width(), 80) << "eight letters of 30 pixels";
    EXPECT_TRUE(ink.x0 >= r.x0 && ink.x1 <= r.x1 && ink.y0 >= r.y0 && ink.y1 <= r.y1);
    if (align == sky::TextAlign::left) {
      EXPECT_LE(ink.x0 - r.x0, 4);
    } else if (align == sky::TextAlign::right) {
      EXPECT_LE(r.x1 - ink.x1, 4);
    } else {
      // Sums of two edges are twice the centre, so 4 here allows the ink to be 2 pixels off. The
      // rect spans 230 to 730, a sum of 960.
      EXPECT_NEAR(ink.x0 + ink.x1, r.x0 + r.x1, 4);
    }
    // The line's box (ascent over descent) is centred; the ink of "Skylance" sits a little high.
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, (r.y0 + r.y1) / 2.0, 4.0);
  }
}

TEST_F(InterfaceText, ALabelWrapsOnlyWhenItIsTooLongForItsRect) {
  backdrop();
  const std::string text = "Destroy fifteen mini drones without taking any damage";
  label("Wide", {60, 700}, {1800, 120}, text, 40);
  label("Narrow", {760, 100}, {400, 500}, text, 40);
  const Pixels p = frame();
  const Box wide = box({60, 700}, {1800, 120}), narrow = box({760, 100}, {400, 500});
  // Takes the narrow label's rows across the full picture width, so that a line running past the
  // rect would show. The wide label lies above these rows and adds nothing.
  const Box n = ink_box(p, {0, narrow.y0, kWidth, narrow.y1}, light);
  // The size of 40 units is 20 pixels, and the face's line height scales it to the distance
  // between lines.
  const float line = 40 / 2 * FontFaces().line_height();
  EXPECT_LT(ink_box(p, wide, light).height(), line) << "a text that fits stays on one line";
  // Two lines cannot reach 2.2 line heights of ink, so this asks for at least three.
  EXPECT_GT(n.height(), 2.2 * line) << "a text too long for its rect wraps into more lines";
  EXPECT_GE(n.x0, narrow.x0);
  EXPECT_LE(n.x1, narrow.x1) << "the wrapped lines keep to the rect's width";
  EXPECT_NEAR(n.x0 + n.x1, narrow.x0 + narrow.x1, 30) << "each line centred";
  // Every word is there: the wrapped text holds as much ink as the line.
  EXPECT_NEAR(ink(p, narrow), ink(p, wide), ink(p, wide) * 0.05);
}

TEST_F(InterfaceText, RichTextRunsKeepTheirColourSizeAndWeight) {
  backdrop();
  auto rich = [&](const std::string& name, glm::vec2 min, std::string text) {
    auto& l = widget(name, min, {1800, 200}).add<sky::RichLabel>();
    l.text = std::move(text);
    l.font_size = 50;
    l.alignment = sky::TextAlign::left;
  };
  rich("Banner", {60, 840}, "Wave <color=#ffcc00>two</color> <size=120>BIG</size>");
  rich("Plain", {60, 560}, "HHHH");
  rich("Bold", {60, 400}, "<b>HHHH</b>");
  rich("Slanted", {60, 240}, "<i>IIII</i>");
  rich("Upright", {60, 80}, "IIII");
  const Pixels p = frame();
  const Box banner = box({60, 840}, {1800, 200});
  // The two filters exclude each other by blue: yellow needs it below 90, white above 180. #ffcc00
  // is (255, 204, 0) and passes only the first.
  auto yellow = [](Rgba c) { return c.r > 180 && c.g > 140 && c.b < 90; };
  auto white = [](Rgba c) { return c.r > 180 && c.g > 180 && c.b > 180; };
  // "BIG" is white too, so the plain run is sought only left of the yellow one. That makes `w`
  // depend on `y`, which must be declared first.
  const Box y = ink_box(p, banner, yellow),
            w = ink_box(p, {banner.x0, banner.y0, y.x0, banner.y1}, white);
  ASSERT_GT(y.width(), 20) << "the coloured run";
  ASSERT_GT(w.width(), 40) << "the plain run before it";
  EXPECT_LT(w.x1, y.x0);
  const Box big = ink_box(p, {y.x1 + 1, banner.y0, banner.x1, banner.y1}, white);
  // The sizes are 120 and 50, a ratio of 2.4. The bound of 1.8 leaves room for rounding to pixels.
  EXPECT_GT(big.height(), 1.8 * w.height()) << "the larger run";
  // Neither "Wave" nor "BIG" has a descender, so the bottom of their ink is the baseline.
  EXPECT_NEAR(big.y1, w.y1, 2) << "runs share the baseline";

  // Both rows hold the same letters at the same size, so the extra ink can only come from the
  // weight.
  EXPECT_GT(ink(p, box({60, 400}, {1800, 200})), 1.2 * ink(p, box({60, 560}, {1800, 200})))
      << "bold";
  // Italic leans: the ink's left edge is further right at its top than at its bottom.
  auto lean = [&](const Box& row) {
    const Box all = ink_box(p, row, light);
    const int quarter = all.height() / 4;
    // Compares the left edges of the top and bottom quarters. For ink 18 pixels high the quarter
    // is 4 rows, and an upright "I" gives a difference near 0.
    return ink_box(p, {all.x0, all.y0, all.x1, all.y0 + quarter}, light).x0 -
           ink_box(p, {all.x0, all.y1 - quarter, all.x1, all.y1}, light).x0;
  };
  EXPECT_GE(lean(box({60, 240}, {1800, 200})), 3) << "italic";
  EXPECT_LE(lean(box({60, 80}, {1800, 200})), 1) << "upright";
}

TEST_F(InterfaceText, ACharacterTheFontLacksDrawsAPlaceholderAndTheRestStillDraws) {
  const FontFaces faces;
  // Glyph 0 is what a TrueType font uses for a character it lacks. The placeholder check below
  // means nothing if the font has this one, hence the assertion.
  ASSERT_EQ(faces.glyph(FontStyle::regular, U'\U0001F680'), 0) << "DejaVu Sans has no rocket";
  for (char32_t c : {U'±', U'×', U'é', U'—', U'→', U'▲', U'▼'})
    EXPECT_NE(faces.glyph(FontStyle::regular, c), 0) << static_cast<unsigned>(c);
  backdrop();
  label("Known", {200, 600}, {1500, 200}, "A\u00B1B");
  label("Missing", {200, 300}, {1500, 200}, "A\U0001F680B");
  // The literal is split because a hex escape takes in every hex digit after it, and "B" is one.
  // The byte 0xFF cannot occur in valid UTF-8.
  label("Broken", {200, 50}, {1500, 200},
        "A\xFF"
        "B");
  const Pixels p = frame();
  for (const char* name : {"Missing", "Broken"}) {
    SCOPED_TRACE(name);
    const float y = std::string(name) == "Missing" ? 300.0f : 50.0f;
    const Box row = box({200, y}, {1500, 200});
    const Box ink = ink_box(p, row, light);
    // "A", then a mark as wide as a letter (a hollow box for what the font lacks, the font's
    // own mark for a broken byte), then "B".
    ASSERT_GT(ink.width(), 50);
    // "A" and "B" are about equally wide, so the middle of the ink falls inside the mark between
    // them.
    const int mid_x = (ink.x0 + ink.x1) / 2, mid_y = (ink.y0 + ink.y1) / 2;
    if (std::string(name) == "Missing") {
      EXPECT_FALSE(light(p.at(mid_x, mid_y))) << "hollow";
    }
    // The middle third must hold some ink, so a mark replaced by a blank gap would fail.
    EXPECT_GT(p.share(ink.x0 + ink.width() / 3, ink.y0, ink.x1 - ink.width() / 3, ink.y1, light),
              0.1);
  }
  EXPECT_GT(ink_box(p, box({200, 600}, {1500, 200}), light).width(), 50) << "± is drawn";
}

TEST(FontFaces, NameTheFileThatIsMissingOrNotAFont) {
  const auto dir = std::filesystem::temp_directory_path() / "skylance_font_faces_test";
  // The folder has a fixed name, so leftovers of an interrupted run must go first or the "cannot
  // be read" case would find a file.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string regular = (dir / "DejaVuSans.ttf").string();
  try {
    FontFaces faces(dir);
    ADD_FAILURE() << "a folder without fonts was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(regular + " cannot be read"), std::string::npos)
        << e.what();
  }
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next FontFaces reads it. The later copy has to overwrite this file.
  std::ofstream(regular) << "not a font at all";
  try {
    FontFaces faces(dir);
    ADD_FAILURE() << "a file that is not a font was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(regular + " is not a TrueType font"), std::string::npos)
        << e.what();
  }
  // Only the regular face: the other styles are drawn in it.
  std::filesystem::copy_file(FontFaces::file_of(FontFaces::default_folder(), FontStyle::regular),
                             regular, std::filesystem::copy_options::overwrite_existing);
  const FontFaces faces(dir);
  // Equal addresses show that the styles share one buffer, which equal contents would not prove.
  EXPECT_EQ(&faces.face(FontStyle::bold_italic).data[0], &faces.face(FontStyle::regular).data[0]);
  std::filesystem::remove_all(dir);
}

TEST_F(InterfaceText, TheFrameRendererReportsAMissingTypefaceByItsPath) {
  try {
    skylance_render::FrameRenderer broken("/nowhere/fonts");
    ADD_FAILURE() << "a renderer without its typeface was made";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nowhere/fonts/DejaVuSans.ttf"), std::string::npos)
        << e.what();
  }
}

TEST_F(InterfaceText, AFullAtlasIsStartedAfreshAndEveryTextStillDraws) {
  // An atlas of 256 × 256 texels holds a few large glyphs only: the sizes below overflow it
  // several times within the frame.
  const FontFaces faces;
  skylance_render::GlyphAtlas atlas(faces, 256, 256);
  skylance_render::UiBatch batch;
  skylance_render::TextPainter text(faces, atlas, batch);
  // This test bypasses `frame()`, so it binds the target, clears it and begins the batch itself.
  gl_->bind();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  batch.begin({kWidth, kHeight});
  const float sizes[] = {30, 60, 90, 120, 40, 70, 100};
  // Seven cells in a grid of four columns, each 240 × 270 pixels: i = 5 goes to (240, 270).
  for (int i = 0; i < 7; ++i) {
    const float x = static_cast<float>(i % 4) * 240.0f, y = static_cast<float>(i / 4) * 270.0f;
    text.draw({x, y, 240, 270}, skylance_render::TextPiece{"Wg5", {1, 1, 1, 1}, sizes[i]},
              skylance_render::LineAlign::centre);
  }
  // Draws what is still queued; without it the last texts would be missing from the picture read
  // next.
  batch.flush(atlas);
  const Pixels p = render_test::read_pixels(*gl_);
  render_test::keep_picture(p, "InterfaceText_FullAtlas");
  EXPECT_GT(batch.stats().draw_calls, 1) << "the atlas filled up and was drawn from in parts";
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const int x = (i % 4) * 240, y = (i / 4) * 270;
    const Box ink = ink_box(p, {x, y, x + 240, y + 270}, light);
    // The batch works in picture pixels, so sizes are not halved here: size 30 needs more than 18
    // pixels of height.
    EXPECT_GT(ink.height(), sizes[i] * 0.6) << "three glyphs of this size";
    EXPECT_GT(ink.width(), sizes[i] * 1.3);
  }
}

TEST_F(InterfaceText, AnOutlinedLabelIsEdgedInItsOutlineColourRoundItsInk) {
  // White text on a white panel: only the outline can be seen, and only round the glyphs.
  const glm::vec2 min{460, 440}, size{1000, 200};
  const Box r = box(min, size);
  auto dark = [](Rgba c) { return c.r < 60 && c.g < 60 && c.b < 60; };
  // Indexed by `outlined`: the plain label comes first, as the control.
  double shares[2] = {};
  for (int outlined = 0; outlined < 2; ++outlined) {
    remove({"Backdrop", "Title"});
    panel("Backdrop", {0, 0}, {1920, 1080}, {1, 1, 1, 1});
    sky::Label& l = label("Title", min, size, "Outlined", 80.0f);
    if (outlined) l.outline = {0, 0, 0, 1};
    const Pixels p = frame(outlined ? "_outlined" : "_plain");
    shares[outlined] = p.share(r.x0, r.y0, r.x1, r.y1, dark);
    const Box edge = render_test::ink_box(p, r, dark);
    if (outlined) {
      EXPECT_GT(edge.width(), r.width() / 4) << "the outline follows the whole word";
      EXPECT_LT(edge.width(), r.width()) << "and stays by the glyphs";
    }
  }
  // Without an outline nothing in the rect is dark, so the dark pixels of the second run come from
  // the outline alone.
  EXPECT_EQ(shares[0], 0.0);
  EXPECT_GT(shares[1], 0.01);
}

}  // namespace
