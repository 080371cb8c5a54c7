/*
 * Turns a world's widgets into solid shapes and text measured in picture pixels, y down. gather()
 * has to run first in a frame, since it sets the scale fields that to_picture() and the text sizes
 * read; it then hands each draw item to the method for its type. Shapes go to the batch and text
 * to the painter in the order of the calls, so what is sent later lies over what was sent earlier.
 * Open drop-downs are noted during the walk and their lists sent after it.
 */
#include "render/interface_pass.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/slider.h"
#include "engine/world/world.h"
#include "render/text_painter.h"
#include "render/ui_batch.h"
#include "render/ui_sprites.h"

namespace skylance_render {

namespace {

constexpr glm::vec4 kUiTrack{0.1f, 0.12f, 0.16f, 0.85f};
constexpr glm::vec4 kUiTrackFill{0.45f, 0.75f, 1.0f, 1.0f};
constexpr glm::vec4 kUiGaugeFill{1.0f, 0.72f, 0.25f, 1.0f};
constexpr glm::vec4 kUiKnob{0.95f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 kUiField{0.93f, 0.95f, 0.98f, 1.0f};
constexpr glm::vec4 kUiFieldText{0.08f, 0.1f, 0.14f, 1.0f};
constexpr glm::vec4 kUiChosenRow{0.7f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kUiButtonFace{0.25f, 0.3f, 0.4f, 1.0f};
// The two shades are laid over a button's whole rect, so their alpha sets how much of the face
// still shows through.
constexpr glm::vec4 kUiPressedShade{0.0f, 0.0f, 0.0f, 0.25f};
constexpr glm::vec4 kUiDisabledShade{0.5f, 0.5f, 0.5f, 0.45f};
// Steps of a whole turn of a radial fill: a dial's edge stays smooth at any size on a phone.
constexpr int kUiRadialSteps = 64;

// Converts by number, so both enums must give left, centre and right the same values; reordering
// one would misalign text without a compile error.
LineAlign line_align(sky::TextAlign a) {
  return static_cast<LineAlign>(static_cast<int>(a));
}

// The point of a rect's edge that a ray from its centre reaches, `turn` of a turn clockwise from
// straight up (y down).
glm::vec2 radial_edge(const PictureRect& r, float turn) {
  const float a = turn * 2.0f * std::numbers::pi_v<float>;
  const float dx = std::sin(a), dy = -std::cos(a);
  // The nearer of the side and the top or bottom edge stops the ray. For a 200×100 rect at a
  // quarter turn, dx is 1 and dy almost 0, so t is 100 and the point is the middle of the right
  // side. The 1e-6 test keeps a ray parallel to an edge from dividing by nearly zero.
  const float t = std::min(std::abs(dx) > 1e-6f ? r.w * 0.5f / std::abs(dx) : 1e30f,
                           std::abs(dy) > 1e-6f ? r.h * 0.5f / std::abs(dy) : 1e30f);
  return {r.x + r.w * 0.5f + dx * t, r.y + r.h * 0.5f + dy * t};
}

}  // namespace

void InterfacePass::gather(const sky::World& world, glm::ivec2 picture) {
  const glm::vec2 screen = world.screen_size();
  const auto height = static_cast<float>(picture.y);
  // A screen without height would divide by zero, so it falls back to one pixel a unit.
  scale_ = screen.y > 0.0f ? height / screen.y : 1.0f;
  picture_height_ = height;
  // Kept apart from scale_ because font sizes count in reference pixels, whatever height the
  // world's screen has.
  reference_ = height / sky::kReferenceCanvas.y;
  std::vector<const sky::Dropdown*> open;
  for (const sky::DrawItem& item : sky::draw_list(world)) {
    const PictureRect r = to_picture(item.rect);
    const sky::Widget* w = item.widget;
    // The first cast that succeeds takes the widget, so a class derived from another one tested
    // here would have to come before it. A widget that matches none draws nothing.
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
  for (const sky::Dropdown* d : open) dropdown_list(*d);
}

// Flips y: the rect's upper edge, max.y, becomes its top. With a 1080-unit screen on a 720-pixel
// picture, y from 980 to 1080 becomes top 0 and height 66.7.
PictureRect InterfacePass::to_picture(const sky::UiRect& s) const {
  return {s.min.x * scale_, picture_height_ - s.max.y * scale_, (s.max.x - s.min.x) * scale_,
          (s.max.y - s.min.y) * scale_};
}

void InterfacePass::fill(const PictureRect& r, glm::vec4 colour) {
  batch_.rect(r.x, r.y, r.x + r.w, r.y + r.h, colour);
}

void InterfacePass::label(const sky::Label& l, const PictureRect& r) {
  const float pixels = l.font_size * reference_;
  // A fully transparent outline skips the eight extra draws.
  if (l.outline.w > 0.0f) {
    // The text drawn eight times around its place in the outline's colour, then on top.
    const float d = std::max(1.0f, pixels * 0.06f);
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * std::numbers::pi_v<float> * 0.25f;
      text_.draw({r.x + std::cos(a) * d, r.y + std::sin(a) * d, r.w, r.h},
                 TextPiece{l.text, l.outline, pixels}, line_align(l.alignment));
    }
  }
  text_.draw(r, TextPiece{l.text, l.colour, pixels}, line_align(l.alignment));
}

void InterfacePass::rich_label(const sky::RichLabel& l, const PictureRect& r) {
  const std::vector<sky::TextRun> runs = l.runs();
  std::vector<TextPiece> pieces;
  pieces.reserve(runs.size());
  for (const sky::TextRun& run : runs)
    pieces.push_back({run.text, run.colour, run.size * reference_, run.bold, run.italic});
  // All runs go to the painter in one call, each with its own colour, size and style; only the
  // alignment belongs to the whole label.
  text_.draw(r, pieces, line_align(l.alignment));
}

void InterfacePass::image(const sky::Image& i, const PictureRect& r) {
  const float amount = i.fill();
  // Built-in sprites bring their own triangles, already cut to the fill amount; other images are
  // plain colour and are cut below.
  if (is_ui_sprite(i.sprite)) {
    for (const SpriteTriangle& t : ui_sprite(i.sprite, r, i.colour, amount, i.fill_method))
      batch_.triangle(t.a, t.b, t.c, t.colour);
    return;
  }
  switch (i.fill_method) {
    case sky::FillMethod::horizontal:
      fill({r.x, r.y, r.w * amount, r.h}, i.colour);
      return;
    case sky::FillMethod::vertical:
      // Fills from the bottom up: at 0.3 of a 100-pixel rect the top moves down 70 and 30 pixels
      // remain.
      fill({r.x, r.y + r.h * (1.0f - amount), r.w, r.h * amount}, i.colour);
      return;
    case sky::FillMethod::radial: {
      // A fan from the centre, clockwise from the top, out to the rect's edges; its corners are
      // steps of their own, so the fan covers the rect exactly where a step would cut a corner.
      if (amount <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
      // Steps shrink with the fill, so their angle stays about the same: a quarter fill takes 16
      // steps.
      const int steps = std::max(1, static_cast<int>(std::ceil(kUiRadialSteps * amount)));
      std::vector<float> turns;
      for (int k = 0; k <= steps; ++k)
        turns.push_back(amount * static_cast<float>(k) / static_cast<float>(steps));
      // The turn at which the ray meets the top right corner; the other three mirror it. A square
      // gives 0.125, so its corners lie at 0.125, 0.375, 0.625 and 0.875.
      const float corner = std::atan2(r.w, r.h) / (2.0f * std::numbers::pi_v<float>);
      for (float t : {corner, 0.5f - corner, 0.5f + corner, 1.0f - corner})
        if (t < amount) turns.push_back(t);
      // Corners were appended after the steps, and the fan joins neighbours, so the turns must be
      // in order. A corner that coincides with a step leaves an equal pair, which the loop skips.
      std::sort(turns.begin(), turns.end());
      const glm::vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
      for (size_t k = 0; k + 1 < turns.size(); ++k)
        if (turns[k + 1] > turns[k])
          batch_.triangle(centre, radial_edge(r, turns[k]), radial_edge(r, turns[k + 1]), i.colour);
      return;
    }
  }
}

void InterfacePass::slider(const sky::Slider& s, const PictureRect& r) {
  const float track_h = std::max(2.0f, r.h * 0.3f);
  const PictureRect track{r.x, r.y + (r.h - track_h) * 0.5f, r.w, track_h};
  const float at = r.w * s.normalized_value();
  fill(track, kUiTrack);
  // A slider that takes no presses (a gauge, such as a boss part's health) still reads.
  fill({track.x, track.y, at, track.h}, s.interactable ? kUiTrackFill : kUiGaugeFill);
  if (!s.interactable) return;  // a gauge has no handle
  const float knob = std::max(6.0f, r.h * 0.8f);
  // The handle is centred on the value, so at either end half of it reaches past the rect.
  fill({r.x + at - knob * 0.5f, r.y + (r.h - knob) * 0.5f, knob, knob}, kUiKnob);
}

void InterfacePass::button(const sky::Button& b, const PictureRect& r) {
  // The button's face is the Image on its object; one without an image gets a plain face.
  if (!b.object().get<sky::Image>()) fill(r, kUiButtonFace);
  // Disabled wins over pressed: only one shade is ever laid on.
  if (!b.interactable)
    fill(r, kUiDisabledShade);
  else if (b.pressed())
    fill(r, kUiPressedShade);
}

void InterfacePass::dropdown(const sky::Dropdown& d, const PictureRect& r) {
  fill(r, d.interactable ? kUiField : kUiField * 0.7f);
  const float pad = r.h * 0.25f;
  const float pixels = r.h * 0.5f;
  const std::string chosen = d.current_text();
  // The square at the right end, as wide as the field is high, is kept for the arrow. In a 300×40
  // field the text starts at 10 and is 250 wide, ending at 260 where the arrow's square begins.
  text_.draw({r.x + pad, r.y, r.w - r.h - pad, r.h}, TextPiece{chosen, kUiFieldText, pixels},
             LineAlign::left);
  text_.draw({r.x + r.w - r.h, r.y, r.h, r.h},
             TextPiece{d.expanded() ? "\u25B2" : "\u25BC", kUiFieldText, pixels},
             LineAlign::centre);
}

void InterfacePass::dropdown_list(const sky::Dropdown& d) {
  for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
    const std::optional<sky::UiRect> row = d.item_rect(i);
    // An option without a rect is skipped, but the index still counts it, so the comparison with
    // the chosen value stays right.
    if (!row) continue;
    const PictureRect r = to_picture(*row);
    fill(r, i == d.value ? kUiChosenRow : kUiField);
    const float pad = r.h * 0.25f;
    text_.draw({r.x + pad, r.y, r.w - pad, r.h},
               TextPiece{d.options[static_cast<size_t>(i)], kUiFieldText, r.h * 0.5f},
               LineAlign::left);
  }
}

}  // namespace skylance_render
