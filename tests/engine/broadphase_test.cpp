#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sky {
namespace {

using Pairs = std::vector<Broadphase::Pair>;
using Boxes = std::vector<Aabb>;

bool valid(const Aabb& b) {
  return b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z;
}

Pairs brute_force(const Boxes& boxes) {
  Pairs pairs;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    for (uint32_t j = i + 1; j < boxes.size(); ++j)
      if (valid(boxes[i]) && valid(boxes[j]) && overlaps(boxes[i], boxes[j]))
        pairs.emplace_back(i, j);
  return pairs;
}

class Scenes {
 public:
  float unit() { return float(rng_() >> 8) / float(1 << 24); }  // [0, 1)
  float range(float lo, float hi) { return lo + unit() * (hi - lo); }
  Aabb at(glm::vec3 lo, glm::vec3 size) { return {lo, lo + size}; }

  // Mixed sizes over a plane at about one box per 20 m², thin in y.
  Aabb on_plane(float half_side) {
    const float size = unit() < 0.4f ? 3.0f : 0.6f;
    return at({range(-half_side, half_side), range(-4, 4), range(-half_side, half_side)},
              glm::vec3(size, size * 0.7f, size));
  }

  std::mt19937 rng_{12345};
};

struct Case {
  std::string name;
  std::function<Boxes(Scenes&)> make;
};

Boxes repeat(size_t n, const std::function<Aabb(size_t)>& f) {
  Boxes boxes;
  for (size_t i = 0; i < n; ++i) boxes.push_back(f(i));
  return boxes;
}

constexpr float kInf = std::numeric_limits<float>::infinity();

const std::vector<Case>& cases() {
  const float nan = std::nanf("");
  static const std::vector<Case> table = {
      {"empty", [](Scenes&) { return Boxes{}; }},
      {"one",
       [](Scenes& s) {
         return Boxes{s.at({0, 0, 0}, {1, 1, 1})};
       }},
      {"two touching",
       [](Scenes& s) {
         return Boxes{s.at({0, 0, 0}, {1, 1, 1}), s.at({1, 1, 1}, {1, 1, 1})};
       }},
      {"ocean plane",
       [](Scenes& s) { return repeat(1500, [&](size_t) { return s.on_plane(45); }); }},
      // Whole-metre boxes on a whole-metre lattice: cells are powers of two, so many boxes meet
      // exactly on a cell border, and many pairs are shared by several cells.
      {"touching on cell borders",
       [](Scenes& s) {
         return repeat(1200, [&](size_t i) {
           const glm::vec3 lo =
               glm::floor(glm::vec3(s.range(-16, 16), s.range(-2, 2), s.range(-16, 16)));
           return s.at(lo, glm::vec3(float(1 + i % 2), 1, float(1 + (i / 2) % 2)));
         });
       }},
      // A cube, and a column along y: the grid must lie across the spread, whichever it is.
      {"cube",
       [](Scenes& s) {
         return repeat(1000, [&](size_t) {
           return s.at({s.range(-20, 20), s.range(-20, 20), s.range(-20, 20)},
                       glm::vec3(s.range(0, 4), s.range(0, 4), s.range(0, 4)));
         });
       }},
      {"column",
       [](Scenes& s) {
         return repeat(1000, [&](size_t) {
           return s.at({s.range(-3, 3), s.range(-400, 400), s.range(-3, 3)}, glm::vec3(1.5f));
         });
       }},
      // Boxes from a few cells to the whole field across, the boundary box among them.
      {"large spanning many cells",
       [](Scenes& s) {
         Boxes boxes = repeat(1000, [&](size_t i) {
           Aabb b = s.on_plane(70);
           if (i % 40 == 5) b.max += glm::vec3(s.range(5, 60), 0, s.range(5, 60));
           return b;
         });
         boxes.insert(boxes.begin() + 3, s.at({-80, -30, -80}, {160, 60, 160}));
         boxes.push_back(s.at({-200, -1, 0}, {400, 2, 1}));  // a long thin wall
         return boxes;
       }},
      // Points, boxes on top of one another, and far-flung and infinite ones.
      {"points, stacks and far away",
       [](Scenes& s) {
         Boxes boxes = repeat(600, [&](size_t i) {
           const glm::vec3 p(std::round(s.range(-10, 10)), 0, std::round(s.range(-10, 10)));
           return i % 3 ? s.at(p, glm::vec3(0)) : s.at(p, glm::vec3(1));
         });
         boxes.push_back(s.at({1e7f, 0, 1e7f}, {1, 1, 1}));
         boxes.push_back(s.at({1e7f + 0.5f, 0, 1e7f}, {1, 1, 1}));
         boxes.push_back(s.at({-3e38f, 0, 0}, {1e30f, 1, 1}));
         boxes.push_back({{-kInf, -kInf, -kInf}, {kInf, kInf, kInf}});
         boxes.push_back({{5, 0, 5}, {5, kInf, kInf}});
         return boxes;
       }},
      // One box in eight a few cells across (a wing, a wall piece) among the small ones: they meet
      // the small boxes reaching into their cells from the row and column before.
      {"a few cells across",
       [](Scenes& s) {
         return repeat(1200, [&](size_t i) {
           Aabb b = s.on_plane(40);
           if (i % 8 == 0) b.max += glm::vec3(s.range(3, 18), 0, s.range(3, 18));
           return b;
         });
       }},
      // Mixed sizes with a few boxes far off: the cells between would outnumber the boxes by
      // far, so the grid hashes its cells instead of laying them out in one array.
      {"ocean plane and far off",
       [](Scenes& s) {
         Boxes boxes = repeat(1500, [&](size_t i) {
           Aabb b = s.on_plane(45);
           if (i % 50 == 7) b.max += glm::vec3(s.range(4, 20), 0, s.range(4, 20));
           return b;
         });
         boxes.push_back(s.at({5e4f, 0, -5e4f}, {1, 1, 1}));
         boxes.push_back(s.at({5e4f + 0.5f, 0.5f, -5e4f}, {1, 1, 1}));
         return boxes;
       }},
      // A box with a NaN bound or upside down pairs with nothing.
      {"broken boxes",
       [nan](Scenes& s) {
         Boxes boxes = repeat(400, [&](size_t) { return s.on_plane(20); });
         boxes[10].min.x = nan;
         boxes[20] = {glm::vec3(nan), glm::vec3(nan)};
         boxes[30].max.y = nan;
         boxes[40] = {{1, 1, 1}, {-1, -1, -1}};
         boxes[50].min.z = boxes[50].max.z + 0.1f;
         return boxes;
       }},
  };
  return table;
}

TEST(Broadphase, FindsExactlyTheOverlappingPairs) {
  Scenes scenes;
  Broadphase kept;  // one kept across the cases, as the world keeps it between steps
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const Boxes boxes = c.make(scenes);
    const Pairs expected = brute_force(boxes);
    if (boxes.size() >= 400) {
      EXPECT_GT(expected.size(), boxes.size() / 4) << "scene too sparse to show much";
    }
    Pairs found;
    kept.find_pairs(boxes, found);
    EXPECT_EQ(found, expected);
    Pairs fresh;
    Broadphase().find_pairs(boxes, fresh);
    EXPECT_EQ(fresh, expected) << "a new broadphase";
  }
}

// A field kept across physics steps: everything drifts, shots jump back across the field, and
// colliders come and go, so every box changes cell and the positions shift.
TEST(Broadphase, FindsExactlyTheOverlappingPairsAcrossSteps) {
  Scenes s;
  Boxes boxes = repeat(800, [&](size_t) { return s.on_plane(60); });
  boxes.insert(boxes.begin(), s.at({-70, -20, -70}, {140, 40, 140}));
  Broadphase broadphase;
  for (int step = 0; step < 40; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    for (size_t i = 1; i < boxes.size(); ++i) {
      glm::vec3 drift(s.range(-0.5f, 0.5f), 0, float(i % 5) - 2.0f);
      if (boxes[i].min.z > 60) drift.z -= 120;           // back to the far side
      if (i % 97 == size_t(step) % 97) drift.x += 3000;  // moved far, and back later
      if (boxes[i].min.x > 1000) drift.x -= 3000;
      boxes[i].min += drift;
      boxes[i].max += drift;
    }
    if (step % 7 == 3) boxes.erase(boxes.begin() + std::ptrdiff_t(1 + s.rng_() % 700));
    if (step % 5 == 1) boxes.push_back(s.on_plane(60));
    Pairs found;
    broadphase.find_pairs(boxes, found);
    ASSERT_EQ(found, brute_force(boxes));
  }
}

TEST(Broadphase, AppendsAfterWhatOutHolds) {
  const Boxes boxes = {{{0, 0, 0}, {1, 1, 1}}, {{1, 0, 0}, {2, 1, 1}}};
  Pairs out = {{9, 9}};
  Broadphase().find_pairs(boxes, out);
  EXPECT_EQ(out, (Pairs{{9, 9}, {0, 1}}));
}

}  // namespace
}  // namespace sky
