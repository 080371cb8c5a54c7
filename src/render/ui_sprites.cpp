#include "render/ui_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <initializer_list>
#include <numbers>

namespace skylance_render {

namespace {

constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
// Segments of a whole circle: round at the sizes a phone shows a coin or the pad's ring.
constexpr int kCircleSteps = 48;
// A radial fill is cut in wedges of at most this share of a turn, each one convex.
constexpr float kWedge = 0.125f;
// A star outline's inner edge, as a share of the star's size: a line a slot reads as empty.
constexpr float kOutlineInner = 0.38f;

using Polygon = std::vector<glm::vec2>;

// Where the shapes are written: the unit square (y down) mapped onto a square of the picture.
struct Square {
  glm::vec2 origin;
  float side;
  glm::vec2 at(float x, float y) const { return origin + glm::vec2{x, y} * side; }
};

class Shapes {
 public:
  explicit Shapes(glm::vec4 colour) : colour_(colour) {}

  void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) { out_.push_back({a, b, c, colour_}); }
  void shade(glm::vec4 colour) { colour_ = colour; }

  // A fan between two concentric outlines of `steps` points (an empty inner radius closes it).
  void band(const Square& s, glm::vec2 centre, int steps, float outer, float inner,
            float start = 0.0f, float spike = 1.0f) {
    auto point = [&](int k, float radius) {
      const float a = (start + static_cast<float>(k) / static_cast<float>(steps)) * kTurn;
      const float r = (k % 2 == 1) ? radius * spike : radius;
      return s.at(centre.x + std::sin(a) * r, centre.y - std::cos(a) * r);
    };
    const glm::vec2 middle = s.at(centre.x, centre.y);
    for (int k = 0; k < steps; ++k) {
      const glm::vec2 o0 = point(k, outer), o1 = point(k + 1, outer);
      if (inner <= 0.0f) {
        triangle(middle, o0, o1);
      } else {
        const glm::vec2 i0 = point(k, inner), i1 = point(k + 1, inner);
        triangle(o0, o1, i1);
        triangle(o0, i1, i0);
      }
    }
  }
  void disc(const Square& s, float radius, float inner = 0.0f) {
    band(s, {0.5f, 0.5f}, kCircleSteps, radius, inner);
  }
  // Five points: ten outline points, every other one pulled in.
  void star(const Square& s, float inner = 0.0f) {
    constexpr float kPointDepth = 0.4f;
    band(s, {0.5f, 0.53f}, 10, 0.5f, inner, 0.0f, kPointDepth);
  }
  void heart(const Square& s) {
    // The classic heart curve, a fan from a point it sees all of; it spans x ±16, y -17..12.
    const glm::vec2 middle = s.at(0.5f, 0.45f);
    auto point = [&](int k) {
      const float t = static_cast<float>(k) / static_cast<float>(kCircleSteps) * kTurn;
      const float x = 16.0f * std::pow(std::sin(t), 3.0f);
      const float y =
          13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
      return s.at(0.5f + x / 34.0f, 0.45f - y / 34.0f);
    };
    for (int k = 0; k < kCircleSteps; ++k) triangle(middle, point(k), point(k + 1));
  }
  void bolt(const Square& s) {
    const std::array<glm::vec2, 6> p{s.at(0.64f, 0.0f), s.at(0.18f, 0.58f), s.at(0.48f, 0.58f),
                                     s.at(0.36f, 1.0f), s.at(0.82f, 0.40f), s.at(0.52f, 0.40f)};
    triangle(p[0], p[1], p[5]);
    triangle(p[1], p[2], p[5]);
    triangle(p[2], p[4], p[5]);
    triangle(p[2], p[3], p[4]);
  }
  void warning(const Square& s, glm::vec4 mark) {
    triangle(s.at(0.5f, 0.04f), s.at(0.98f, 0.92f), s.at(0.02f, 0.92f));
    shade(mark);
    const glm::vec2 a = s.at(0.45f, 0.32f), b = s.at(0.55f, 0.66f);
    triangle(a, {b.x, a.y}, b);
    triangle(a, b, {a.x, b.y});
    const glm::vec2 c = s.at(0.45f, 0.72f), d = s.at(0.55f, 0.82f);
    triangle(c, {d.x, c.y}, d);
    triangle(c, d, {c.x, d.y});
  }

  std::vector<SpriteTriangle> take() { return std::move(out_); }

 private:
  glm::vec4 colour_;
  std::vector<SpriteTriangle> out_;
};

Square centred_square(const PictureRect& r) {
  const float side = std::min(r.w, r.h);
  return {{r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f}, side};
}

std::vector<SpriteTriangle> whole(std::string_view name, const PictureRect& r, glm::vec4 colour) {
  Shapes shapes(colour);
  const Square s = centred_square(r);
  if (name == "star") {
    shapes.star(s);
  } else if (name == "star_outline") {
    shapes.star(s, kOutlineInner);
  } else if (name == "star_slots") {
    const float side = std::min(r.w / 3.0f, r.h);
    const float gap = (r.w - side * 3.0f) / 3.0f;
    for (int k = 0; k < 3; ++k) {
      const float x = r.x + gap * 0.5f + (side + gap) * static_cast<float>(k);
      shapes.star({{x, r.y + (r.h - side) * 0.5f}, side}, kOutlineInner);
    }
  } else if (name == "disc") {
    shapes.disc(s, 0.5f);
  } else if (name == "ring") {
    shapes.disc(s, 0.5f, 0.4f);
  } else if (name == "coin") {
    shapes.disc(s, 0.5f, 0.4f);
    shapes.disc(s, 0.33f);
  } else if (name == "heart") {
    shapes.heart(s);
  } else if (name == "bolt") {
    shapes.bolt(s);
  } else if (name == "warning") {
    shapes.warning(s, {0.08f, 0.06f, 0.04f, colour.w});
  }
  return shapes.take();
}

// Keeps the part of `poly` where (q - at) · normal >= 0.
Polygon clip(const Polygon& poly, glm::vec2 at, glm::vec2 normal) {
  Polygon out;
  for (size_t k = 0; k < poly.size(); ++k) {
    const glm::vec2 p = poly[k], q = poly[(k + 1) % poly.size()];
    const float dp = glm::dot(p - at, normal), dq = glm::dot(q - at, normal);
    if (dp >= 0.0f) out.push_back(p);
    if ((dp >= 0.0f) != (dq >= 0.0f)) out.push_back(p + (q - p) * (dp / (dp - dq)));
  }
  return out;
}

struct HalfPlane {
  glm::vec2 at, normal;
};

void emit(const SpriteTriangle& t, std::initializer_list<HalfPlane> planes,
          std::vector<SpriteTriangle>& out) {
  Polygon poly{t.a, t.b, t.c};
  for (const HalfPlane& h : planes) poly = clip(poly, h.at, h.normal);
  for (size_t k = 2; k < poly.size(); ++k) out.push_back({poly[0], poly[k - 1], poly[k], t.colour});
}

}  // namespace

bool is_ui_sprite(std::string_view name) {
  constexpr std::array<std::string_view, 9> kNames{
      "star", "star_outline", "star_slots", "disc", "ring", "heart", "bolt", "coin", "warning"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

std::vector<SpriteTriangle> ui_sprite(std::string_view name, const PictureRect& r, glm::vec4 colour,
                                      float fill, sky::FillMethod method) {
  const float amount = std::clamp(fill, 0.0f, 1.0f);
  if (amount <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return {};
  std::vector<SpriteTriangle> shape = whole(name, r, colour);
  if (amount >= 1.0f) return shape;
  std::vector<SpriteTriangle> out;
  switch (method) {
    case sky::FillMethod::horizontal:
      for (const SpriteTriangle& t : shape) emit(t, {{{r.x + r.w * amount, 0.0f}, {-1, 0}}}, out);
      break;
    case sky::FillMethod::vertical:
      for (const SpriteTriangle& t : shape)
        emit(t, {{{0.0f, r.y + r.h * (1.0f - amount)}, {0, 1}}}, out);
      break;
    case sky::FillMethod::radial: {
      // Clockwise from straight up (y down), one convex wedge at a time.
      const glm::vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
      auto direction = [](float turn) {
        return glm::vec2{std::sin(turn * kTurn), -std::cos(turn * kTurn)};
      };
      for (float t0 = 0.0f; t0 < amount; t0 += kWedge) {
        const glm::vec2 d0 = direction(t0), d1 = direction(std::min(amount, t0 + kWedge));
        // Inside the wedge: clockwise of d0 and anticlockwise of d1.
        const HalfPlane after{centre, {-d0.y, d0.x}}, before{centre, {d1.y, -d1.x}};
        for (const SpriteTriangle& t : shape) emit(t, {after, before}, out);
      }
      break;
    }
  }
  return out;
}

}  // namespace skylance_render
