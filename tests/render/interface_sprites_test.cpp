// The interface's built-in sprites: each shape puts its colour where the shape is and leaves the
// rest of its rect alone, a partial fill cuts the shape, and any other sprite name is a plain rect.

#include <gtest/gtest.h>

#include <vector>

#include "interface_fixture.h"

namespace {

using render_test::Box;
using render_test::close_to;
using render_test::Pixels;

// Draws one gold image per case in the middle of the screen over a backdrop, reads the frame back
// and samples single pixels of it. The cases are plain data and one loop runs them all, so a new
// shape or fill needs only a new entry. Sample points are fractions of the rect and are turned
// into pixels after drawing, which lets one table serve rects of different sizes. All cases share
// one fixture, so each pass must clear the widgets of the pass before.
class InterfaceSprites : public render_test::InterfaceRender {};

constexpr glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1.0f};

TEST_F(InterfaceSprites, EachShapeInksItsOwnPartsOfTheRectAndNoOther) {
  // Points are fractions of the image's rect, y down from its top-left corner.
  struct Case {
    const char* name;
    const char* sprite;
    glm::vec2 size;  // reference pixels
    sky::FillMethod method;
    float fill;
    // A point in `empty` only has to differ from gold, so a darker shade of the shape passes there
    // as well as the bare backdrop.
    std::vector<glm::vec2> inked, empty;
  };
  using F = sky::FillMethod;
  // The slots show how points are picked: 600 × 200 holds three squares of 200, centred at 1/6,
  // 1/2 and 5/6 of the width. A fill of 1/3 keeps 200 units, so only the first outline remains.
  // Radial fills run clockwise from the top: a quarter ring keeps (0.82, 0.18), at 45 degrees, and
  // drops (0.82, 0.82), at 135.
  const Case cases[] = {
      {"star",
       "star",
       {400, 400},
       F::horizontal,
       1.0f,
       {{0.5f, 0.53f}, {0.5f, 0.07f}, {0.93f, 0.38f}, {0.22f, 0.92f}},
       {{0.735f, 0.21f}, {0.5f, 0.95f}, {0.05f, 0.05f}}},
      {"three star outlines",
       "star_slots",
       {600, 200},
       F::horizontal,
       1.0f,
       {{1.0f / 6, 0.08f}, {0.5f, 0.08f}, {5.0f / 6, 0.08f}},
       {{1.0f / 6, 0.53f}, {0.5f, 0.53f}, {5.0f / 6, 0.53f}, {0.33f, 0.1f}}},
      {"disc",
       "disc",
       {400, 400},
       F::horizontal,
       1.0f,
       {{0.5f, 0.5f}, {0.5f, 0.04f}, {0.04f, 0.5f}},
       {{0.08f, 0.08f}, {0.92f, 0.92f}}},
      {"a ring's hole is empty",
       "ring",
       {400, 400},
       F::horizontal,
       1.0f,
       {{0.5f, 0.05f}, {0.95f, 0.5f}},
       {{0.5f, 0.5f}, {0.5f, 0.2f}, {0.08f, 0.08f}}},
      {"coin",
       "coin",
       {400, 400},
       F::horizontal,
       1.0f,
       {{0.5f, 0.5f}, {0.5f, 0.05f}},
       {{0.5f, 0.135f}, {0.08f, 0.08f}}},
      {"heart",
       "heart",
       {400, 400},
       F::horizontal,
       1.0f,
       {{0.5f, 0.5f}, {0.79f, 0.2f}, {0.21f, 0.2f}, {0.5f, 0.9f}},
       {{0.5f, 0.2f}, {0.05f, 0.95f}, {0.95f, 0.95f}}},
      {"bolt",
       "bolt",
       {400, 400},
       F::horizontal,
       1.0f,
       {{0.5f, 0.5f}, {0.6f, 0.1f}, {0.4f, 0.9f}},
       {{0.2f, 0.2f}, {0.8f, 0.8f}}},
      {"warning",
       "warning",
       {400, 400},
       F::horizontal,
       1.0f,
       {{0.25f, 0.85f}, {0.75f, 0.85f}, {0.5f, 0.2f}},
       {{0.5f, 0.5f}, {0.5f, 0.77f}, {0.05f, 0.1f}, {0.95f, 0.1f}}},
      {"a wide rect keeps the star's shape",
       "star",
       {800, 200},
       F::horizontal,
       1.0f,
       {{0.5f, 0.53f}},
       {{0.1f, 0.5f}, {0.9f, 0.5f}}},
      {"a third of the slots",
       "star_slots",
       {600, 200},
       F::horizontal,
       1.0f / 3,
       {{1.0f / 6, 0.08f}},
       {{0.5f, 0.08f}, {5.0f / 6, 0.08f}}},
      {"a quarter of a ring",
       "ring",
       {400, 400},
       F::radial,
       0.25f,
       {{0.5f, 0.05f}, {0.82f, 0.18f}},
       {{0.82f, 0.82f}, {0.18f, 0.18f}, {0.05f, 0.5f}}},
      {"half a disc from the bottom",
       "disc",
       {400, 400},
       F::vertical,
       0.5f,
       {{0.5f, 0.7f}},
       {{0.5f, 0.3f}}},
      {"another name is a plain rect",
       "commander_vale",
       {400, 400},
       F::horizontal,
       1.0f,
       {{0.03f, 0.03f}, {0.97f, 0.97f}, {0.5f, 0.5f}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    remove({"Backdrop", "Shape"});
    backdrop();
    // Centres the rect on the 1920 × 1080 reference screen: a size of 400 × 400 starts at (760,
    // 340).
    const glm::vec2 min = glm::vec2(960, 540) - c.size * 0.5f;
    sky::Image& shape = panel("Shape", min, c.size, kGold);
    shape.sprite = c.sprite;
    shape.fill_method = c.method;
    shape.fill_amount = c.fill;
    const Pixels p = frame(std::string("_") + c.sprite);
    const Box b = box(min, c.size);
    // The cast truncates, and a fraction of 1 would land one pixel past the box, so points stay
    // below 1.
    auto at = [&](glm::vec2 f) {
      return p.at(b.x0 + static_cast<int>(f.x * b.width()),
                  b.y0 + static_cast<int>(f.y * b.height()));
    };
    for (glm::vec2 f : c.inked) EXPECT_TRUE(close_to(at(f), kGold)) << f.x << ", " << f.y;
    for (glm::vec2 f : c.empty) EXPECT_FALSE(close_to(at(f), kGold)) << f.x << ", " << f.y;
    // Compared with exactly zero over the full height, so a single gold pixel in these columns
    // fails the case.
    EXPECT_EQ(p.share(0, 0, b.x0, kHeight, [](render_test::Rgba x) { return close_to(x, kGold); }),
              0.0)
        << "nothing left of the rect";
  }
}

}  // namespace
