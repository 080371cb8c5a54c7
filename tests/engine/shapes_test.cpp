/*
 * Checks overlap() and bounds() for spheres and turned boxes against fixed answers and a
 * brute-force count of corners. cases() builds pairs of shapes with the expected answer, and one
 * loop puts each pair through overlap() in both orders, then, as the flags in Case allow, through
 * the bounds and again after moved() has turned and shifted both shapes. The other tests cover the
 * limits of Aabb overlap and how tightly bounds() fits.
 */
#include "engine/physics/shapes.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {
namespace {

const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
const float kRoot2 = std::sqrt(2.0f);

glm::quat about(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Shape sphere(glm::vec3 centre, float radius) {
  return Sphere{centre, radius};
}
Shape box(glm::vec3 centre, glm::vec3 half, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  return Box{centre, rotation, half};
}

// The same pair of shapes seen from elsewhere: turned and moved together, they must still give the
// same answer. Only used where the answer has a margin, since turning rounds the coordinates.
Shape moved(const Shape& s) {
  const glm::quat turn = about(37.0f, glm::vec3(1, 2, 3));
  const glm::vec3 offset(5.0f, -3.0f, 11.0f);
  if (const auto* sp = std::get_if<Sphere>(&s))
    return Sphere{turn * sp->centre + offset, sp->radius};
  const Box& b = std::get<Box>(s);
  // turn goes on the left so that it acts after the box's own rotation; swapped, the box would end
  // up facing wrongly relative to its partner. A rotation of length 3 keeps that length here.
  return Box{turn * b.centre + offset, turn * b.rotation, b.half_extents};
}

struct Case {
  std::string name;
  Shape a;
  Shape b;
  // Contact counts as overlap, so rows that just touch expect true.
  bool overlap;
  bool touching = false;     // exact contact: only meaningful in the coordinates as written
  bool bounds_meet = false;  // the bounds overlap although the shapes may not
};

std::vector<Case> cases() {
  const Shape unit = box({0, 0, 0}, {1, 1, 1});
  // Its edges reach the root of 2, about 1.414, along x and y, while its faces stay 1 from the
  // centre. A sphere at x 1.6 with radius 0.3 comes in to 1.3 and hits the edge; one at (1.2, 1.2)
  // is 1.70 away, 1.40 less its radius, and misses the face.
  const Shape diamond = box({0, 0, 0}, {1, 1, 1}, about(45, kZ));
  const glm::quat tilt = about(45, kZ);
  // Boxes turned alike, the second reached another way, so that their edges are parallel only up
  // to rounding and a face-to-face contact is rounded to either side of touching.
  const glm::quat turn = about(40, kZ);
  const glm::quat turn_again = about(25, kZ) * about(15, kZ);
  // The rows using this box bracket the rounding: face contact must still count as overlap but a
  // gap of 0.001 must not, so any tolerance in overlap() has to lie between the two.
  const Shape turned = box({0, 0, 0}, {1, 1, 1}, turn);
  // Spans -50 to 250 in z, so the sphere at 251 with radius 0.5 stays 0.5 clear of it.
  const Shape boundary = box({0, 0, 100}, {40, 20, 150});
  return {
      // Sphere against sphere.
      {"spheres apart", sphere({0, 0, 0}, 1), sphere({2.5f, 0, 0}, 1), false},
      {"spheres touching", sphere({0, 0, 0}, 1), sphere({2, 0, 0}, 1), true, true},
      {"spheres overlapping", sphere({0, 0, 0}, 1), sphere({1.5f, 1, 0}, 1), true},
      {"sphere inside sphere", sphere({0, 0, 0}, 10), sphere({3, 0, 0}, 1), true},

      // Sphere against box.
      {"sphere off a face", box({0, 0, 0}, {1, 2, 3}), sphere({0, 3.5f, 0}, 1), false},
      {"sphere touching a face", box({0, 0, 0}, {1, 2, 3}), sphere({0, 3, 0}, 1), true, true},
      {"sphere touching a corner", unit, sphere({3, 4, 7}, 7), true, true},
      {"sphere outside a corner", unit, sphere({1.6f, 1.6f, 1.6f}, 1), false, false, true},
      {"sphere reaching past a corner", unit, sphere({1.5f, 1.5f, 1.5f}, 1), true},
      {"sphere inside a box", unit, sphere({0.5f, -0.5f, 0.5f}, 0.1f), true},
      {"box inside a sphere", box({1, 0, 0}, {1, 1, 1}, about(30, kX)), sphere({0, 0, 0}, 10),
       true},
      {"sphere beside a turned box's face", diamond, sphere({1.2f, 1.2f, 0}, 0.3f), false, false,
       true},
      {"sphere at a turned box's corner", diamond, sphere({1.6f, 0, 0}, 0.3f), true},
      {"unnormalised rotation", box({0, 0, 0}, {1, 1, 1}, tilt * 3.0f), sphere({1.6f, 0, 0}, 0.3f),
       true},

      // Box against box.
      {"boxes apart", unit, box({2.5f, 0, 0}, {1, 1, 1}), false},
      {"boxes touching faces", unit, box({2, 0, 0}, {1, 1, 1}), true, true},
      {"boxes touching corners", unit, box({2, 2, 2}, {1, 1, 1}), true, true},
      {"boxes overlapping", unit, box({1.5f, -1.5f, 0.5f}, {1, 1, 1}, about(20, kY)), true},
      {"turned box off a corner", unit, box({1.75f, 1.75f, 0}, {1, 1, 1}, tilt), false, false,
       true},
      {"turned box into a corner", unit, box({1.65f, 1.65f, 0}, {1, 1, 1}, tilt), true},
      // Ridges crossing at right angles: only the cross product of the two edges separates them.
      {"crossed ridges apart", diamond, box({2 * kRoot2 + 0.1f, 0, 0}, {1, 1, 1}, about(45, kY)),
       false},
      {"crossed ridges overlapping", diamond,
       box({2 * kRoot2 - 0.1f, 0, 0}, {1, 1, 1}, about(45, kY)), true},
      {"parallel boxes face to face", turned, box(turn * glm::vec3(2, 0, 0), {1, 1, 1}, turn_again),
       true, true},
      {"parallel boxes 1 mm apart", turned,
       box(turn * glm::vec3(2.001f, 0.5f, 0), {1, 1, 1}, turn_again), false, false, true},
      {"parallel boxes 1 mm deep", turned,
       box(turn * glm::vec3(1.999f, 1.5f, 0.7f), {1, 1, 1}, turn_again), true},
      {"box inside a box", box({0, 0, 0}, {3, 3, 3}, about(10, kZ)),
       box({0.5f, 0, 0}, {1, 1, 1}, about(60, glm::vec3(1, 1, 0))), true},

      // The play-area boundary holds everything in it.
      {"boundary holds a turned box", boundary,
       box({10, -5, 30}, {0.5f, 0.5f, 2}, about(30, glm::vec3(1, 1, 0))), true},
      {"boundary holds a sphere", boundary, sphere({-20, 3, 200}, 1), true},
      {"sphere past the boundary", boundary, sphere({0, 0, 251}, 0.5f), false},
  };
}

TEST(ShapesOverlap, TableOfCases) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(overlap(c.b, c.a), c.overlap) << "order of the shapes changed the answer";
    // Shapes that overlap must have overlapping bounds, or a first test on bounds would lose real
    // contacts. With both flags false, nothing is asked of the bounds.
    if (c.overlap || c.bounds_meet) {
      EXPECT_TRUE(overlaps(bounds(c.a), bounds(c.b)));
    }
    if (!c.touching) {
      EXPECT_EQ(overlap(moved(c.a), moved(c.b)), c.overlap) << "moved together";
    }
  }
}

TEST(ShapesOverlap, AabbTouchingAndNan) {
  const Aabb a{{0, 0, 0}, {1, 1, 1}};
  EXPECT_TRUE(overlaps(a, Aabb{{1, 1, 1}, {2, 2, 2}}));
  // The next float above 1 already counts as apart on x, so this test has no tolerance.
  EXPECT_FALSE(overlaps(a, Aabb{{std::nextafter(1.0f, 2.0f), 0, 0}, {2, 1, 1}}));
  // Comparisons with NaN are false, so overlaps() has to ask whether the ranges meet; asking
  // whether they are apart and negating would answer true.
  EXPECT_FALSE(overlaps(a, Aabb{{0, 0, 0}, {1, std::nanf(""), 1}}));
}

// The bounds of a turned box reach exactly its outermost corners.
TEST(ShapesBounds, TurnedBoxBoundsAreTight) {
  std::mt19937 rng(7);
  // 24 random bits divided by 2 to the 24th give a float from 0 up to but not including 1, without
  // rounding.
  const auto unit = [&rng] { return float(rng() >> 8) / float(1 << 24); };
  for (int n = 0; n < 200; ++n) {
    const glm::quat q =
        glm::normalize(glm::quat(unit() - 0.5f, unit() - 0.5f, unit() - 0.5f, unit() - 0.5f));
    // Even-numbered boxes get a rotation of length 4, which bounds() must treat as the same turn.
    const Box b{{unit() * 10, unit() * 10, unit() * 10},
                q * (n % 2 ? 1.0f : 4.0f),
                {unit() + 0.1f, unit() * 3 + 0.1f, unit() * 0.2f}};
    const Aabb box_bounds = bounds(b);
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit picks the side on one axis: corner 5, binary 101, gives (1, -1, 1).
      const glm::vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
      // Uses the unit q, not the scaled b.rotation, since turning a vector by a quaternion this
      // way assumes length 1.
      const glm::vec3 p = b.centre + q * (sign * b.half_extents);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(box_bounds.min[axis], lo[axis], 1e-4f) << "box " << n << " axis " << axis;
      EXPECT_NEAR(box_bounds.max[axis], hi[axis], 1e-4f) << "box " << n << " axis " << axis;
    }
  }
  const Aabb s = bounds(Sphere{{1, 2, 3}, 0.5f});
  EXPECT_EQ(s.min, glm::vec3(0.5f, 1.5f, 2.5f));
  EXPECT_EQ(s.max, glm::vec3(1.5f, 2.5f, 3.5f));
}

}  // namespace
}  // namespace sky
