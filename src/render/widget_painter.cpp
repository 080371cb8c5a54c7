/*
 * Paints a world's widgets through an SDL renderer, in the order the draw list gives them. paint
 * first works out the scales from world screen and reference canvas to picture pixels; the other
 * methods rely on those members, so they are of use only after it has set them. Each item's rect
 * is converted to y-down pixels and passed to the method for its widget type, which builds its
 * look from plain fills, triangle fans and text textures. Lists of open dropdowns wait until the
 * whole draw list is painted.
 */
#include "render/widget_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/slider.h"
#include "render/sdl_colour.h"

namespace skylance_render {

namespace {

// Sliders, dropdowns and image-less buttons are painted in these fixed colours; labels and images
// bring their own.
constexpr glm::vec4 kTrack{0.1f, 0.12f, 0.16f, 0.85f};
constexpr glm::vec4 kTrackFill{0.45f, 0.75f, 1.0f, 1.0f};
constexpr glm::vec4 kKnob{0.95f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 kField{0.93f, 0.95f, 0.98f, 1.0f};
constexpr glm::vec4 kFieldText{0.08f, 0.1f, 0.14f, 1.0f};
constexpr glm::vec4 kChosenRow{0.7f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kButtonFace{0.25f, 0.3f, 0.4f, 1.0f};

}  // namespace

void WidgetPainter::paint(const sky::World& world, glm::vec2 picture) {
  const glm::vec2 screen = world.screen_size();
  // One factor from the heights serves both axes: a picture 1080 high for a screen 540 high
  // doubles x and y alike. A screen without height falls back to 1 instead of dividing by zero.
  scale_ = screen.y > 0.0f ? picture.y / screen.y : 1.0f;
  picture_height_ = picture.y;
  // Font sizes are scaled against the reference canvas, not the screen, so text keeps its share of
  // the picture's height whatever the screen size.
  reference_ = picture.y / sky::kReferenceCanvas.y;
  // Without blending, translucent fills such as the pressed shade would overwrite what lies
  // beneath them.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  std::vector<const sky::Dropdown*> open;
  for (const sky::DrawItem& item : sky::draw_list(world)) {
    const SDL_FRect r = to_picture(item.rect);
    const sky::Widget* w = item.widget;
    // The first matching type wins, so a class derived from another in this chain has to be tested
    // before its base. A widget matching none of them is passed over.
    if (auto* l = dynamic_cast<const sky::Label*>(w))
      label(*l, r);
    else if (auto* rl = dynamic_cast<const sky::RichLabel*>(w))
      rich_label(*rl, r);
    else if (auto* i = dynamic_cast<const sky::Image*>(w))
      image(*i, r);
    else if (auto* s = dynamic_cast<const sky::Slider*>(w))
      slider(*s, r);
    else if (auto* b = dynamic_cast<const sky::Button*>(w))
      button(*b, r);
    else if (auto* d = dynamic_cast<const sky::Dropdown*>(w)) {
      dropdown(*d, r);
      if (d->expanded()) open.push_back(d);
    }
  }
  // Painted last, so that widgets later in the draw list do not cover an open list.
  for (const sky::Dropdown* d : open) dropdown_list(*d);
}

// World rects have y up, so the top edge comes from max.y. With a scale of 2 and a picture 1080
// high, y from 100 to 150 becomes a top of 780 and a height of 100.
SDL_FRect WidgetPainter::to_picture(const sky::UiRect& s) const {
  return {s.min.x * scale_, picture_height_ - s.max.y * scale_, (s.max.x - s.min.x) * scale_,
          (s.max.y - s.min.y) * scale_};
}

// Empty rects are dropped here, which lets image pass a fill of zero without checking it first.
void WidgetPainter::fill(const SDL_FRect& r, glm::vec4 colour) {
  if (colour.w <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
  const SDL_Color c = to_sdl(colour);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &r);
}

// The text is measured on one line, given a wrap width if it is too wide, then fetched as a
// texture and copied at its own size. An align of 0 is left, 2 is right and other values centre
// it; vertically it is centred in the rect.
void WidgetPainter::text(const SDL_FRect& r, const std::string& s, glm::vec4 colour, float pixels,
                         int align, bool bold) {
  TextStyle style;
  style.pixels = static_cast<int>(std::lround(pixels));
  style.bold = bold;
  style.colour = to_sdl(colour);
  style.align = align;
  // Wrap only what does not fit on one line, so a short text keeps its exact alignment.
  if (text_.measure(s, style).x > r.w) style.wrap = std::max(1, static_cast<int>(r.w));
  const TextImage image = text_.get(s, style);
  if (!image.texture) return;
  const float x = align == 0   ? r.x
                  : align == 2 ? r.x + r.w - static_cast<float>(image.width)
                               : r.x + (r.w - static_cast<float>(image.width)) * 0.5f;
  const float y = r.y + (r.h - static_cast<float>(image.height)) * 0.5f;
  // Whole-pixel corners with the texture's own size keep its texels on the picture's pixels; a
  // fractional position would resample the letters.
  const SDL_FRect at{std::round(x), std::round(y), static_cast<float>(image.width),
                     static_cast<float>(image.height)};
  SDL_RenderCopyF(renderer_, image.texture, nullptr, &at);
}

void WidgetPainter::label(const sky::Label& l, const SDL_FRect& r) {
  // The enum's number is passed on as it is, so its values must agree with the align numbers that
  // text tests.
  text(r, l.text, l.colour, l.font_size * reference_, static_cast<int>(l.alignment));
}

// Works in two passes, because a line's width and height are known only once its last run is in:
// the first fetches the images and sums up the lines, the second places and copies them. Lines are
// not wrapped to the rect.
void WidgetPainter::rich_label(const sky::RichLabel& l, const SDL_FRect& r) {
  // Runs side by side on one line (a new line in the text starts another), placed as one block.
  struct Placed {
    TextImage image;
    float x;
    int line;
  };
  std::vector<Placed> placed;
  // One entry per line in both vectors, which must grow together; the back entry is the line being
  // filled.
  std::vector<float> widths{0.0f}, heights{0.0f};
  for (const sky::TextRun& run : l.runs()) {
    TextStyle style;
    style.pixels = static_cast<int>(std::lround(run.size * reference_));
    style.bold = run.bold;
    style.italic = run.italic;
    style.colour = to_sdl(run.colour);
    size_t start = 0;
    // The <= lets an empty remainder through once, so a text ending in a new line still opens its
    // last line: "a\n" places "a" on one line and an empty piece on the next.
    while (start <= run.text.size()) {
      // A failed find gives npos, which min turns into the end of the text.
      const size_t end = std::min(run.text.find('\n', start), run.text.size());
      const TextImage image = text_.get(run.text.substr(start, end - start), style);
      const int line = static_cast<int>(widths.size()) - 1;
      // The line's width so far is this piece's x, so it has to be stored before the width grows.
      placed.push_back({image, widths.back(), line});
      widths.back() += static_cast<float>(image.width);
      // An image without height counts as the font's pixel size, so a blank line still takes up
      // room.
      heights.back() =
          std::max(heights.back(), static_cast<float>(image.height ? image.height : style.pixels));
      if (end == run.text.size()) break;
      widths.push_back(0.0f);
      heights.push_back(0.0f);
      start = end + 1;
    }
  }
  float total = 0.0f;
  std::vector<float> tops;
  // Running sums: heights of 20 and 30 give tops of 0 and 20 and a total of 50.
  for (float h : heights) {
    tops.push_back(total);
    total += h;
  }
  const int align = static_cast<int>(l.alignment);
  const float top = r.y + (r.h - total) * 0.5f;
  for (const Placed& p : placed) {
    if (!p.image.texture) continue;
    const float line_width = widths[static_cast<size_t>(p.line)];
    const float left = align == 0   ? r.x
                       : align == 2 ? r.x + r.w - line_width
                                    : r.x + (r.w - line_width) * 0.5f;
    const float line_height = heights[static_cast<size_t>(p.line)];
    const SDL_FRect at{std::round(left + p.x),
                       std::round(top + tops[static_cast<size_t>(p.line)] + line_height -
                                  static_cast<float>(p.image.height)),
                       static_cast<float>(p.image.width), static_cast<float>(p.image.height)};
    SDL_RenderCopyF(renderer_, p.image.texture, nullptr, &at);
  }
}

void WidgetPainter::image(const sky::Image& i, const SDL_FRect& r) {
  const float amount = i.fill();
  switch (i.fill_method) {
    case sky::FillMethod::horizontal:
      fill({r.x, r.y, r.w * amount, r.h}, i.colour);
      return;
    case sky::FillMethod::vertical:
      // Grows from the bottom up: a quarter of a rect 100 high is its lowest 25 pixels, starting
      // at 75.
      fill({r.x, r.y + r.h * (1.0f - amount), r.w, r.h * amount}, i.colour);
      return;
    case sky::FillMethod::radial: {
      // A fan from the centre, clockwise from the top, reaching the rect's edges.
      if (amount <= 0.0f) return;
      constexpr int kSteps = 64;
      const SDL_Color c = to_sdl(i.colour);
      const SDL_FPoint centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
      // Follows a ray from the centre to the nearer of the side it meets across and the side it
      // meets up or down. A direction almost parallel to a pair of sides gets a huge distance, so
      // the other pair decides: at a quarter turn in a 100 by 50 rect, t is 50, on the right edge.
      auto edge = [&](float turn) {
        const float a = turn * 2.0f * std::numbers::pi_v<float>;
        const float dx = std::sin(a), dy = -std::cos(a);
        const float t = std::min(std::abs(dx) > 1e-6f ? r.w * 0.5f / std::abs(dx) : 1e30f,
                                 std::abs(dy) > 1e-6f ? r.h * 0.5f / std::abs(dy) : 1e30f);
        return SDL_FPoint{centre.x + dx * t, centre.y + dy * t};
      };
      std::vector<SDL_Vertex> fan;
      // The steps shrink with the fill, so wedges stay about equally fine: a quarter fill takes 16
      // of the 64.
      const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
      for (int k = 0; k < steps; ++k) {
        const float a0 = amount * static_cast<float>(k) / static_cast<float>(steps);
        const float a1 = amount * static_cast<float>(k + 1) / static_cast<float>(steps);
        // Three vertices per wedge with no index list; texture coordinates stay empty as no
        // texture is used.
        fan.push_back({centre, c, {}});
        fan.push_back({edge(a0), c, {}});
        fan.push_back({edge(a1), c, {}});
      }
      SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
      return;
    }
  }
}

void WidgetPainter::slider(const sky::Slider& s, const SDL_FRect& r) {
  // Track and knob follow the rect's height but have minimum sizes, so a thin slider remains
  // visible: a height of 20 gives a track of 6 and a knob of 16.
  const float track_h = std::max(2.0f, r.h * 0.3f);
  const SDL_FRect track{r.x, r.y + (r.h - track_h) * 0.5f, r.w, track_h};
  const float at = r.w * s.normalized_value();
  fill(track, kTrack);
  // Painted over the left part of the track. A slider that is not interactable gets a brighter
  // track colour instead of the blue.
  fill({track.x, track.y, at, track.h}, s.interactable ? kTrackFill : kTrack * 1.6f);
  const float knob = std::max(6.0f, r.h * 0.8f);
  // Centred on the value, so at either end half of the knob hangs outside the rect.
  fill({r.x + at - knob * 0.5f, r.y + (r.h - knob) * 0.5f, knob, knob}, kKnob);
}

void WidgetPainter::button(const sky::Button& b, const SDL_FRect& r) {
  // The button's face is the Image on its object; one without an image gets a plain face.
  if (!b.object().get<sky::Image>()) fill(r, kButtonFace);
  // Being disabled takes precedence over being pressed. Both shades cover what is already painted,
  // so an Image has to come before its button in the draw list to be tinted.
  if (!b.interactable)
    fill(r, {0.5f, 0.5f, 0.5f, 0.45f});
  else if (b.pressed())
    fill(r, {0.0f, 0.0f, 0.0f, 0.25f});
}

void WidgetPainter::dropdown(const sky::Dropdown& d, const SDL_FRect& r) {
  fill(r, d.interactable ? kField : kField * 0.7f);
  // The right end is a square for the arrow: in a 200 by 40 rect the text starts at 10 and has 150
  // pixels, and the arrow takes the last 40.
  const float pad = r.h * 0.25f;
  const float pixels = r.h * 0.5f;
  text({r.x + pad, r.y, r.w - r.h - pad, r.h}, d.current_text(), kFieldText, pixels, 0);
  text({r.x + r.w - r.h, r.y, r.h, r.h}, d.expanded() ? "\u25B2" : "\u25BC", kFieldText, pixels, 1);
}

// Rows come from the dropdown in world coordinates and are converted like any other rect. An
// option without a rect is skipped, and the row whose index equals the value is highlighted.
void WidgetPainter::dropdown_list(const sky::Dropdown& d) {
  for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
    const std::optional<sky::UiRect> row = d.item_rect(i);
    if (!row) continue;
    const SDL_FRect r = to_picture(*row);
    fill(r, i == d.value ? kChosenRow : kField);
    const float pad = r.h * 0.25f;
    text({r.x + pad, r.y, r.w - pad, r.h}, d.options[static_cast<size_t>(i)], kFieldText,
         r.h * 0.5f, 0);
  }
}

}  // namespace skylance_render
