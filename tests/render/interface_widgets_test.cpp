// The interface drawn by the frame renderer: over the world, images with their fills, buttons'
// states, sliders, the open drop-down list, and the host's overlays.

#include <gtest/gtest.h>

#include "engine/render/visual.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "interface_fixture.h"

namespace {

using render_test::Box;
using render_test::close_to;
using render_test::Pixels;
using render_test::Rgba;

// Renders real widgets through the frame renderer and checks the outcome by the share of a colour
// in a box, by single pixels, or by comparing two frames. Most tests build widgets in reference
// units, call `frame()` and convert rects with `box()`. Where a state matters, the same widget is
// drawn before and after the change, so the first frame is the baseline for the second. The
// overlay test runs the renderer's steps by hand, because its drawing has to fall between the
// interface and the end of the frame.
class InterfaceWidgets : public render_test::InterfaceRender {};

constexpr glm::vec4 kGreen{0.2f, 0.8f, 0.3f, 1.0f};
constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};

// Gives 0 to 1 over the box, with `close_to` deciding what counts as the colour. A result of
// exactly 1.0 means that every pixel matched.
double share_of(const Pixels& p, const Box& b, glm::vec4 colour) {
  return p.share(b.x0, b.y0, b.x1, b.y1, [&](Rgba c) { return close_to(c, colour); });
}

TEST_F(InterfaceWidgets, DrawOverTheWorldInOneCallAndLeaveTheRestOfItAlone) {
  sky::Object& camera = h.create("Camera");
  camera.set_tag("MainCamera");
  sky::Object& wall = h.create("Wall");
  wall.set_position({0.0f, 0.0f, 12.0f});
  auto& visual = wall.add<sky::Visual>();
  visual.size = {60.0f, 40.0f, 1.0f};
  visual.colour = kRed;
  const Pixels world = frame("_world");
  // Kept as a copy, because the counts are needed after the second frame has been drawn.
  const skylance_render::RenderStats world_stats = renderer_->stats();

  const glm::vec4 blue{0.1f, 0.3f, 0.9f, 1.0f};
  panel("Panel", {760, 340}, {400, 400}, blue);
  const Pixels both = frame();
  const Box b = box({760, 340}, {400, 400});
  EXPECT_EQ(share_of(both, b, blue), 1.0) << "the widget keeps its colour over the world";
  // The box covers columns 380 to 580, and the full-height strips on both sides must match the
  // first frame pixel for pixel.
  EXPECT_EQ(both.differing(world, 0, 0, b.x0, kHeight), 0) << "left of the widget";
  EXPECT_EQ(both.differing(world, b.x1, 0, kWidth, kHeight), 0) << "right of the widget";
  const skylance_render::RenderStats stats = renderer_->stats();
  // One more draw call and two more triangles are what a single quad in one batch costs.
  EXPECT_EQ(stats.draw_calls, world_stats.draw_calls + 1);
  EXPECT_EQ(stats.triangles, world_stats.triangles + 2);
}

TEST_F(InterfaceWidgets, AnImageFillCoversTheShareItSaysFromTheEdgeItNames) {
  // Points are fractions of the image's rect, y down from its top-left corner.
  struct Case {
    const char* name;
    sky::FillMethod method;
    float amount;
    glm::vec2 size;  // reference pixels
    // A negative x means that the case has no such point: a full image has nothing uncovered, an
    // empty one nothing covered.
    glm::vec2 covered, uncovered;
  };
  using F = sky::FillMethod;
  // Radial fills turn clockwise from the top. For an eighth, 45 degrees, the point (0.6, 0.1) lies
  // at about 14 degrees and is covered, while (0.9, 0.4) lies at about 76 and is not.
  const Case cases[] = {
      {"a quarter from the left", F::horizontal, 0.25f, {600, 200}, {0.1f, 0.5f}, {0.4f, 0.5f}},
      {"full", F::horizontal, 1.0f, {600, 200}, {0.97f, 0.5f}, {-1, -1}},
      {"nothing", F::horizontal, 0.0f, {600, 200}, {-1, -1}, {0.02f, 0.5f}},
      {"0.3 from the bottom", F::vertical, 0.3f, {200, 600}, {0.5f, 0.9f}, {0.5f, 0.6f}},
      {"an eighth of a turn", F::radial, 0.125f, {400, 400}, {0.6f, 0.1f}, {0.9f, 0.4f}},
      {"a quarter turn", F::radial, 0.25f, {400, 400}, {0.8f, 0.2f}, {0.2f, 0.2f}},
      {"half a turn", F::radial, 0.5f, {400, 400}, {0.6f, 0.8f}, {0.4f, 0.5f}},
      {"three quarters", F::radial, 0.75f, {400, 400}, {0.2f, 0.8f}, {0.2f, 0.2f}},
      {"half of a wide rect", F::radial, 0.5f, {800, 200}, {0.9f, 0.9f}, {0.1f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    remove({"Backdrop", "Dial"});
    backdrop();
    const glm::vec2 min = glm::vec2(960, 540) - c.size * 0.5f;
    sky::Image& dial = panel("Dial", min, c.size, kGreen);
    dial.fill_method = c.method;
    dial.fill_amount = c.amount;
    const Pixels p = frame(std::string("_") + c.name);
    const Box b = box(min, c.size);
    // Radial cases use multiples of an eighth on squares and a half on the wide rect, where
    // symmetry makes the share of the turn equal the share of the area. Other angles in a wide
    // rect need not agree. For the first case, 0.25 of 300 × 100 pixels is 7500.
    EXPECT_NEAR(share_of(p, b, kGreen), c.amount, 0.015);
    EXPECT_EQ(share_of(p, {0, 0, b.x0, kHeight}, kGreen), 0.0) << "nothing outside the rect";
    auto at = [&](glm::vec2 f) {
      return p.at(b.x0 + static_cast<int>(f.x * b.width()),
                  b.y0 + static_cast<int>(f.y * b.height()));
    };
    if (c.covered.x >= 0) {
      EXPECT_TRUE(close_to(at(c.covered), kGreen));
    }
    if (c.uncovered.x >= 0) {
      EXPECT_FALSE(close_to(at(c.uncovered), kGreen));
    }
  }
}

TEST_F(InterfaceWidgets, AButtonIsDarkerWhilePressedAndGreyWhenItCannotBePressed) {
  backdrop();
  const glm::vec4 face{0.2f, 0.6f, 0.9f, 1.0f};
  sky::Object& o = widget("Button", {800, 400}, {320, 160});
  o.add<sky::Image>().colour = face;
  auto& button = o.add<sky::Button>();
  // The button's centre is (960, 480) in reference units, which is pixel (480, 300) after halving
  // and turning y over.
  auto centre = [&](const char* state) { return frame(state).at(480, 300); };

  const Rgba idle = centre("_idle");
  EXPECT_TRUE(close_to(idle, face));
  h.press(0, {960, 480});
  // Confirms that the press reached the button; otherwise the next frame would only show the idle
  // state again.
  ASSERT_TRUE(button.pressed());
  const Rgba pressed = centre("_pressed");
  // Released first, so that the greyed frame shows that state alone.
  h.release(0, {960, 480});
  button.interactable = false;
  const Rgba greyed = centre("_greyed");

  EXPECT_LT(pressed.r + pressed.g + pressed.b, (idle.r + idle.g + idle.b) * 0.85);
  EXPECT_TRUE(pressed.r <= idle.r && pressed.g < idle.g && pressed.b < idle.b);
  // The gap between the strongest and weakest channel, which is 0 for pure grey. The idle face has
  // about 178, so the greyed one must stay under about 125.
  auto spread = [](Rgba c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  EXPECT_LT(spread(greyed), spread(idle) * 0.7) << "greyed: its colour fades toward grey";

  // A button without an image of its own still shows a face.
  remove({"Button"});
  // Takes the same place as the removed button, so `centre` still samples its middle.
  widget("Plain", {800, 400}, {320, 160}).add<sky::Button>();
  const Rgba plain = centre("_plain");
  EXPECT_GT(plain.r + plain.g + plain.b, 100);
}

TEST_F(InterfaceWidgets, ASliderFillsItsTrackUpToTheKnobAtItsValue) {
  backdrop();
  for (float value : {0.25f, 0.75f}) {
    SCOPED_TRACE(value);
    remove({"Volume"});
    auto& s = widget("Volume", {560, 500}, {800, 80}).add<sky::Slider>();
    s.value = value;
    const Pixels p = frame("_" + std::to_string(static_cast<int>(value * 100)));
    // For 0.25 the knob is at 560 + 200 = 760 units, pixel 380; for 0.75 it is at pixel 580. The
    // slider's middle, 540 units up, is row 270.
    const int knob = (560 + static_cast<int>(800 * value)) / 2, y = (1080 - 540) / 2;
    const Rgba at_knob = p.at(knob, y), filled = p.at(knob - 30, y), empty = p.at(knob + 30, y);
    EXPECT_GT(std::min({at_knob.r, at_knob.g, at_knob.b}), 230) << "the knob is white";
    EXPECT_GT(filled.b, 200) << "the track is filled up to the knob";
    EXPECT_LT(empty.b, 80) << "and dark beyond it";
    // The slider is 40 pixels high, so 24 above its middle is 4 pixels outside it. Light there
    // would mean that something sticks out.
    EXPECT_FALSE(render_test::light(p.at(knob - 20, y - 24)))
        << "the knob is as tall as the slider";
  }
}

TEST_F(InterfaceWidgets, AnOpenDropDownListCoversWhatIsDrawnAfterIt) {
  backdrop();
  sky::Object& o = widget("Quality", {760, 600}, {400, 80});
  auto& d = o.add<sky::Dropdown>();
  d.options = {"Low", "Medium", "High"};
  // Options count from 0, so "Medium" is chosen and the second row must be the highlighted one.
  d.value = 1;
  // A later sibling right under the header, where the list opens.
  panel("Below", {700, 300}, {520, 300}, kRed);
  // Three rows of 80 units hang under the header, from 600 down to 360, wholly inside the red
  // panel.
  const Box rows = box({760, 360}, {400, 240});
  const Box arrow = box({1080, 600}, {80, 80});
  const Pixels closed = frame("_closed");
  // Shows that the panel really fills this area while the list is closed, so the absence of red
  // later is the list's doing.
  EXPECT_GT(share_of(closed, rows, kRed), 0.99);

  d.set_expanded(true);
  const Pixels open = frame("_open");
  EXPECT_EQ(share_of(open, rows, kRed), 0.0) << "the list is drawn above everything";
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    // Rows go downward while y goes up: row 0 starts at 520, row 1 at 440 and row 2 at 360.
    const Box r = box({760, 520.0f - 80.0f * row}, {400, 80});
    // The text is dark on a light row here, so ink is sought by low red instead of `light`.
    const Box ink = render_test::ink_box(open, r, [](Rgba c) { return c.r < 100; });
    EXPECT_GT(ink.width(), 10) << "the option's text";
    EXPECT_LT(ink.x0 - r.x0, r.width() / 4) << "from the left";
  }
  const glm::vec4 chosen{0.7f, 0.85f, 1.0f, 1.0f};
  // Half is enough, since the option's text takes part of the row.
  EXPECT_GT(share_of(open, box({760, 440}, {400, 80}), chosen), 0.5) << "the chosen row stands out";
  EXPECT_GT(open.differing(closed, arrow.x0, arrow.y0, arrow.x1, arrow.y1, 40), 20)
      << "the arrow turns";
}

TEST_F(InterfaceWidgets, OverlaysGoOverTheInterfaceInPicturePixels) {
  backdrop();
  panel("Panel", {0, 0}, {1920, 540}, kGreen);  // the picture's lower half
  // Overlays must come after `draw` and before `end_frame`, which `frame()` leaves no room for, so
  // the steps are spelled out.
  gl_->bind();
  renderer_->draw(h.world(), {kWidth, kHeight});
  // Read before the overlays are added, as the baseline for the last check.
  const int interface_calls = renderer_->stats().draw_calls;
  const glm::vec4 cover{0.1f, 0.1f, 0.5f, 1.0f};
  renderer_->fill({100, 400, 300, 100}, cover);
  renderer_->text({500, 380, 400, 120}, "Reward in 3", {1, 1, 1, 1}, 48, 1, true);
  renderer_->end_frame();
  const Pixels p = render_test::read_pixels(*gl_);
  render_test::keep_picture(p, "InterfaceWidgets_Overlays");
  // `fill` takes a corner and a size, a Box takes two corners: {100, 400, 300, 100} there is {100,
  // 400, 400, 500} here.
  EXPECT_EQ(share_of(p, {100, 400, 400, 500}, cover), 1.0);
  EXPECT_GT(share_of(p, {0, 300, 100, 540}, kGreen), 0.99);
  const Box ink = render_test::ink_box(p, {400, 300, 960, 540}, render_test::light);
  EXPECT_GT(ink.width(), 150);
  // The text's rect starts at 500 and is 400 wide, so its centre is 700.
  EXPECT_NEAR((ink.x0 + ink.x1) / 2, 700, 4) << "centred in its rect";
  // The cover and the text together may add only one draw call.
  EXPECT_EQ(renderer_->stats().draw_calls, interface_calls + 1);
}

}  // namespace
