#include "engine/core/random.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace sky {
namespace {

std::vector<uint32_t> draws(Random& r, int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.next_u32());
  return out;
}

// --- The stream ------------------------------------------------------------------------------

// Recorded runs and seeded scenes replay only if every build draws the same numbers. These are
// xoshiro128** outputs after SplitMix64 seeding, computed independently of this code.
TEST(RandomStream, MatchesTheReferenceSequence) {
  struct Case {
    uint64_t seed;
    std::vector<uint32_t> first;
  };
  const std::vector<Case> cases = {
      {1, {0x650941ba, 0x54d30301, 0x25d2f321, 0x3fabdca9, 0x2ab8e0a6, 0xf9890067}},
      {0, {0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405, 0x5c95a8da, 0x60dea056}},
      {UINT64_MAX, {0x1c78f79c, 0x94a7662a, 0x211f3ea0, 0x243a6ba3, 0x03a7fd33, 0x11f80560}},
  };
  for (const Case& c : cases) {
    Random r(c.seed);
    EXPECT_EQ(draws(r, 6), c.first) << "seed " << c.seed;
  }
}

TEST(RandomStream, SameSeedSameSequenceOtherSeedsDiffer) {
  Random a(42), b(42), c(43);
  const std::vector<uint32_t> first = draws(a, 100);
  EXPECT_EQ(first, draws(b, 100));
  EXPECT_NE(first, draws(c, 100));
  a.seed(42);  // reseeding restarts
  EXPECT_EQ(draws(a, 100), first);
  Random fresh;  // default seed is 1
  EXPECT_EQ(draws(fresh, 3), (std::vector<uint32_t>{0x650941ba, 0x54d30301, 0x25d2f321}));
}

// --- Integer range ---------------------------------------------------------------------------

TEST(RandomIntRange, YieldsEveryValueFromAToBelowB) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);  // never b
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.range(5, 6), 5);
}

TEST(RandomIntRange, EmptyOrReversedRangeGivesAWithoutDrawing) {
  Random r(7), untouched(7);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(9, 2), 9);
  EXPECT_EQ(r.next_u32(), untouched.next_u32());
}

TEST(RandomIntRange, CoversTheWholeIntRangeWithoutOverflow) {
  Random r(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = r.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
  EXPECT_EQ(r.range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

// A span of 3 * 2^30 shows both classic biases: taking the draw modulo the span makes the lowest
// third twice as likely; scaling without rejection makes every third value twice as likely.
TEST(RandomIntRange, IsUnbiasedForAWideSpan) {
  Random r(11);
  const int a = INT_MIN, b = 1 << 30;  // b - a = 3 * 2^30
  const int n = 30000;
  int lowest_third = 0, multiple_of_three = 0;
  for (int i = 0; i < n; ++i) {
    const int64_t offset = static_cast<int64_t>(r.range(a, b)) - a;
    ASSERT_GE(offset, 0);
    ASSERT_LT(offset, int64_t{3} << 30);
    lowest_third += offset < (int64_t{1} << 30);
    multiple_of_three += offset % 3 == 0;
  }
  EXPECT_NEAR(lowest_third / double(n), 1.0 / 3.0, 0.02);
  EXPECT_NEAR(multiple_of_three / double(n), 1.0 / 3.0, 0.02);
}

// --- Real range ------------------------------------------------------------------------------

TEST(RandomRealRange, ExtremeDrawsGiveExactlyBothEnds) {
  struct Case {
    float a, b;
  };
  // 1.1 to 3.3 and -0.1 to 0.2 are pairs where a + (b - a) * 1 misses b by a bit.
  const float big = std::numeric_limits<float>::max();
  const std::vector<Case> cases = {{0, 1},  {1.1f, 3.3f}, {-0.1f, 0.2f},   {-2, 2},
                                   {5, -3}, {-big, big},  {1e-30f, 1e30f}, {4, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(Random::real_from_bits(0, c.a, c.b), c.a) << c.a << ".." << c.b;
    EXPECT_EQ(Random::real_from_bits(0xFFFFFFFFu, c.a, c.b), c.b) << c.a << ".." << c.b;
    const float mid = Random::real_from_bits(0x80000000u, c.a, c.b);
    EXPECT_GE(mid, std::min(c.a, c.b));
    EXPECT_LE(mid, std::max(c.a, c.b));
  }
  EXPECT_EQ(Random::unit_from_bits(0), 0.0f);
  EXPECT_EQ(Random::unit_from_bits(0xFFFFFFFFu), 1.0f);
  EXPECT_NEAR(Random::unit_from_bits(0x80000000u), 0.5f, 1e-6f);
}

TEST(RandomRealRange, DrawsOneWordThroughTheMapping) {
  Random r(5), twin(5);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(r.range(-3.0f, 8.0f), Random::real_from_bits(twin.next_u32(), -3.0f, 8.0f));
    EXPECT_EQ(r.value(), Random::unit_from_bits(twin.next_u32()));
  }
}

TEST(RandomRealRange, StaysInsideAndSpreadsAcrossReversedRanges) {
  Random r(9);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 5000; ++i) {
    const float v = r.range(2.0f, -1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 2.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, -0.99f);
  EXPECT_GT(highest, 1.99f);
}

// --- Points and rotations --------------------------------------------------------------------

// Uniform in the ball puts 7/8 of the points beyond half the radius; a random direction times a
// uniform length would put only half there.
TEST(RandomPoints, InsideUnitSphereIsUniformInTheBall) {
  Random r(13);
  const int n = 20000;
  int outer = 0;
  glm::vec3 sum(0);
  for (int i = 0; i < n; ++i) {
    const glm::vec3 p = r.inside_unit_sphere();
    ASSERT_LE(glm::length(p), 1.0f);
    outer += glm::length(p) > 0.5f;
    sum += p;
  }
  EXPECT_NEAR(outer / double(n), 0.875, 0.01);
  EXPECT_LT(glm::length(sum / float(n)), 0.02f);
}

// The coordinates come from successive draws in one fixed order (z, y, x), whatever order a
// compiler evaluates call arguments in, so every build places the same points.
TEST(RandomPoints, InsideUnitSphereDrawsItsCoordinatesInAFixedOrder) {
  Random points(29), draws(29);
  for (int i = 0; i < 200; ++i) {
    glm::vec3 expected;
    do {
      expected.z = draws.range(-1.0f, 1.0f);
      expected.y = draws.range(-1.0f, 1.0f);
      expected.x = draws.range(-1.0f, 1.0f);
    } while (std::fma(expected.x, expected.x,
                      std::fma(expected.y, expected.y, expected.z * expected.z)) > 1.0f);
    ASSERT_EQ(points.inside_unit_sphere(), expected) << "point " << i;
  }
}

TEST(RandomPoints, OnUnitSphereAndRotationsAreUnitAndCentred) {
  Random r(17);
  const int n = 20000;
  glm::vec3 directions(0), forwards(0);
  for (int i = 0; i < n; ++i) {
    const glm::vec3 d = r.on_unit_sphere();
    ASSERT_NEAR(glm::length(d), 1.0f, 1e-5f);
    directions += d;
    const glm::quat q = r.rotation();
    ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
    forwards += q * glm::vec3(0, 0, 1);
  }
  EXPECT_LT(glm::length(directions / float(n)), 0.02f);
  EXPECT_LT(glm::length(forwards / float(n)), 0.02f);
}

}  // namespace
}  // namespace sky
