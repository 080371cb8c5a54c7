// The engine's own transcendental functions against the C library: the edge cases one by one
// (zeros and their signs, infinities, NaN, huge arguments, multiples of π, the quadrants and
// zeros of atan2, the domain of asin and acos, pow's special bases and exponents), then sweeps
// over thousands of arguments. The C library is within about half an ulp of the exact value, so
// a distance of more than the stated bound is a fault of ours.

#include "engine/math/det_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "det_math_digest.h"

namespace {

// Compares each sky:: function with its C library counterpart by counting the representable values
// between the two results, and fails where the count exceeds a bound kept beside the function. The
// one-argument double functions sit in a table that both the edge-case test and the sweep walk,
// while the two-argument ones are constants handed to one checking helper. Sweep arguments come
// from a generator with a fixed starting state, so a failing argument comes up again when the test
// is rerun. The float forms are compared directly, with a bound of one ulp.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kPi = 3.141592653589793;

// Distance in ulps; NaN matches only NaN, and a zero only a zero of the same sign.
int64_t ulps(double a, double b) {
  // Far above every bound in the tables, so a mismatch in NaN or in the sign of zero fails
  // whatever the function allows.
  constexpr int64_t kFar = int64_t{1} << 60;
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : kFar;
  // Needed because the mapping below sends both zeros to 0 and would call them equal. It also
  // catches a zero against a tiny value of the other sign.
  if ((a == 0.0 || b == 0.0) && std::signbit(a) != std::signbit(b)) return kFar;
  auto ordered = [](double x) {
    int64_t i;
    std::memcpy(&i, &x, sizeof i);
    // Bits read as a signed integer run backwards for negative numbers. Subtracting them from the
    // minimum puts all values on one rising line: -kTiny has the bits min + 1 and maps to -1,
    // kTiny maps to 1, so the two are 2 apart.
    return i < 0 ? std::numeric_limits<int64_t>::min() - i : i;
  };
  const int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// Same method as the double form, with 1 << 30 as the distance that always fails.
int64_t ulps(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : 1 << 30;
  if ((a == 0.0f || b == 0.0f) && std::signbit(a) != std::signbit(b)) return 1 << 30;
  auto ordered = [](float x) {
    int32_t i;
    std::memcpy(&i, &x, sizeof i);
    // Widened to 64 bits before the subtraction: the two infinities lie 2 × 0x7f800000 apart, more
    // than an int32_t holds.
    return i < 0 ? int64_t{std::numeric_limits<int32_t>::min()} - i : int64_t{i};
  };
  const int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// Seventeen significant digits identify a double and %a gives its exact bits, so for numbers equal
// text means equal value, the sign of zero included.
std::string show(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (%a)", x, x);
  return text;
}

// The digests' argument generator: the sweeps are the same on every run.
using Draw = det_math_digest::Arguments;

// Takes 64 random bits as a double, so small and huge exponents come up equally often and
// subnormals are possible. Only the all-ones exponent (infinities and NaN, 1 pattern in 2048) is
// drawn again, so the loop ends quickly.
double any_finite(Draw& d) {
  for (;;) {
    const uint64_t b = d.bits();
    double x;
    std::memcpy(&x, &b, sizeof x);
    if (std::isfinite(x)) return x;
  }
}

// One function under test with its reference. The pointer types also pick the double overload out
// of the sky:: functions, which have float forms of the same name.
struct Unary {
  // Not only a label: the sweep chooses its argument ranges by the first letters, so a new or
  // renamed entry must be checked against those tests.
  const char* name;
  double (*ours)(double);
  double (*library)(double);
  // Largest distance in ulps that still passes.
  int64_t bound;
  std::vector<double> edges;
};

// clang-format off
const std::vector<double> kAngleEdges = {
    0.0, -0.0, kTiny, -kTiny, 1e-300, 1e-9, 0.5, 1.0, kPi / 4, kPi / 2, -kPi / 2, kPi, 2 * kPi,
    100 * kPi, 1e6, 1048575.9, 1048576.0, 1048576.5, -1048577.0, 1e22, 1e300, kMax, -kMax,
    kInf, -kInf, kNaN};

std::vector<Unary> unary_cases() {
  return {
      {"sin", sky::sin, ::sin, 1, kAngleEdges},
      {"cos", sky::cos, ::cos, 1, kAngleEdges},
      {"tan", sky::tan, ::tan, 2, kAngleEdges},
      {"asin", sky::asin, ::asin, 1,
       {0.0, -0.0, kTiny, 1e-30, -1e-30, 0.25, 0.5, -0.5, 0.49999999999999994, 0.7, 0.975, -0.975,
        0.9999999999, 1.0, -1.0, 1.0000000000000002, -1.0000000000000002, 2.0, kInf, -kInf,
        kNaN}},
      {"acos", sky::acos, ::acos, 1,
       {0.0, -0.0, kTiny, 1e-30, -1e-30, 0.25, 0.5, -0.5, 0.49999999999999994, 0.7, -0.7, 0.975,
        -0.975, 0.9999999999, -0.9999999999, 1.0, -1.0, 1.0000000000000002, -1.0000000000000002,
        2.0, kInf, -kInf, kNaN}},
      {"atan", sky::atan, ::atan, 1,
       {0.0, -0.0, kTiny, -1e-30, 0.4375, 0.6875, 1.1875, 2.4375, 1.0, -1.0, 1e20, 0x1p66, -1e300,
        kMax, kInf, -kInf, kNaN}},
      {"exp", sky::exp, ::exp, 1,
       {0.0, -0.0, 1e-30, 1.0, -1.0, 0.34657359027997264, 1.0397207708399179, 709.78,
        709.782712893384, 709.79, -708.5, -740.0, -745.13, -745.2, 1e300, kInf, -kInf, kNaN}},
      {"log", sky::log, ::log, 1,
       {1.0, 2.0, 0.5, 2.718281828459045, 1.0000000000000002, 0.9999999999999999, 1.0000001,
        0.7071, 1.4142, kTiny, 1e-310, 1e-300, kMax, 0.0, -0.0, -1.0, kInf, -kInf, kNaN}},
  };
}
// clang-format on

TEST(DetMathUnary, EdgeCasesMatchTheCLibrary) {
  for (const Unary& f : unary_cases())
    for (double x : f.edges)
      EXPECT_LE(ulps(f.ours(x), f.library(x)), f.bound)
          << f.name << "(" << show(x) << "): ours " << show(f.ours(x)) << ", C library "
          << show(f.library(x));
}

// 6381956970095103 × 2^797 is the double nearest a multiple of π/2 (4.7e-19 away), where the
// reduction needs the most bits of π. Here the C library itself is 8 ulps off, so the exact
// values (from 3000-bit arithmetic) are the reference.
TEST(DetMathUnary, TheHardestReductionGivesTheNearestDouble) {
  // The same number as in the comment above: 13 hex digits after the point are 52 bits, and 849 -
  // 52 = 797.
  const double x = 0x1.6ac5b262ca1ffp+849;
  // The cosine here is about 4.7e-19, so the sine falls short of 1 by about 1e-37 and rounds to
  // exactly 1. The tangent is the reciprocal, about 2.1e18 in size.
  EXPECT_EQ(show(sky::sin(x)), show(1.0));
  EXPECT_EQ(show(sky::cos(x)), show(-0x1.14ae72e6ba22fp-61));
  EXPECT_EQ(show(sky::tan(x)), show(-0x1.d9ba9a7975636p+60));
  // Cosine is even and tangent odd, so negating x keeps the first and flips the second.
  EXPECT_EQ(show(sky::cos(-x)), show(-0x1.14ae72e6ba22fp-61));
  EXPECT_EQ(show(sky::tan(-x)), show(0x1.d9ba9a7975636p+60));
}

TEST(DetMathUnary, SweepsMatchTheCLibrary) {
  for (const Unary& f : unary_cases()) {
    // A fresh generator for each function, so adding or reordering entries leaves the arguments of
    // the others unchanged.
    Draw d;
    const bool arc = f.name[0] == 'a' && f.name[1] != 't';  // asin, acos: [-1, 1]
    for (int i = 0; i < 6000; ++i) {
      double x = 0.0;
      // A third of the arguments each: an everyday range, magnitudes spread evenly by exponent,
      // and the extremes.
      switch (i % 3) {
        case 0:
          x = arc ? d.uniform(-1, 1) : d.uniform(-10, 10);
          break;
        case 1:
          // A binary exponent of at most -1 keeps the magnitude below 1, inside the domain of asin
          // and acos.
          x = arc ? d.spread(-60, -1) : d.spread(-40, 40);
          break;
        default:
          x = any_finite(d);
          if (f.name[0] == 'e') x = d.uniform(-746, 710);  // exp beyond: only 0 and ∞
          // Negative arguments would only compare NaN with NaN.
          if (f.name[0] == 'l') x = std::fabs(x);
          // Half the draws crowd towards 1, as close as 1 - 2^-53, the largest double below it;
          // the rest reach down to the smallest normal numbers.
          if (arc) x = d.unit() < 0.5 ? 1.0 - std::fabs(d.spread(-53, -1)) : d.spread(-1022, -1);
          break;
      }
      // ASSERT leaves the whole test at the first miss, so the functions after it in the table are
      // not swept in that run.
      ASSERT_LE(ulps(f.ours(x), f.library(x)), f.bound)
          << f.name << "(" << show(x) << "): ours " << show(f.ours(x)) << ", C library "
          << show(f.library(x));
    }
  }
}

struct Binary {
  const char* name;
  double (*ours)(double, double);
  double (*library)(double, double);
  int64_t bound;
};

const Binary kAtan2{"atan2", sky::atan2, ::atan2, 2};
const Binary kPow{"pow", sky::pow, ::pow, 2};
const Binary kHypot{"hypot", sky::hypot, ::hypot, 1};

// Records a failure without stopping, so a loop that should end early has to ask HasFailure
// itself.
void expect_near_library(const Binary& f, double a, double b) {
  EXPECT_LE(ulps(f.ours(a, b), f.library(a, b)), f.bound)
      << f.name << "(" << show(a) << ", " << show(b) << "): ours " << show(f.ours(a, b))
      << ", C library " << show(f.library(a, b));
}

TEST(DetMathBinary, Atan2QuadrantsZerosAndInfinities) {
  // Each value serves as both y and x. The signed zeros matter: atan2(0.0, -1.0) is π but
  // atan2(-0.0, -1.0) is -π.
  const double values[] = {0.0,    -0.0,   1.0,   -1.0, 0.5,   -3.0,
                           1e-300, -1e300, kTiny, kInf, -kInf, kNaN};
  for (double y : values)
    for (double x : values) expect_near_library(kAtan2, y, x);
  // Sizes far apart, where y/x would overflow or underflow.
  expect_near_library(kAtan2, 1e300, 1e-300);
  // The quotient would be 1e-600 in size, below every double. With a negative x the result is
  // still π with the sign of y; with a positive x it is +0.
  expect_near_library(kAtan2, 1e-300, -1e300);
  expect_near_library(kAtan2, -1e-300, -1e300);
  expect_near_library(kAtan2, 1e-300, 1e300);
}

TEST(DetMathBinary, PowSpecialBasesAndExponents) {
  const double bases[] = {0.0,  -0.0, 1.0,   -1.0,    2.0,  -2.0, 0.5,   -0.5,
                          10.0, -8.0, kTiny, -1e-300, kMax, kInf, -kInf, kNaN};
  // Around the ends of the range for base 2: 2^1024 overflows, 2^-1074 is the smallest subnormal
  // and 2^-1075 rounds to zero. A fractional exponent makes a negative finite base give NaN, and
  // 1.0 / 3 is no exception for -8.
  const double exponents[] = {0.0,    -0.0,  1.0,    -1.0,    2.0,   -2.0,  3.0,
                              -3.0,   0.5,   -0.5,   1.0 / 3, 1024,  -1074, -1075,
                              0x1p53, 1e300, -1e300, kInf,    -kInf, kNaN};
  for (double x : bases)
    for (double y : exponents) expect_near_library(kPow, x, y);
  expect_near_library(kPow, 10.0, 308.0);
  expect_near_library(kPow, 10.0, -320.0);  // subnormal
  // The logarithm is about 1e-7, and 1e10 times that is about 1000, past the 709.78 where exp
  // overflows, so infinity is due. The next line gets there with both signs reversed.
  expect_near_library(kPow, 1.0000001, 1e10);
  expect_near_library(kPow, 0.9999999, -1e10);
  // Doubles are 2 apart here, so 2^53 + 2 is exact and even, and the overflow must go to
  // +infinity.
  expect_near_library(kPow, -3.0, 0x1p53 + 2);
  expect_near_library(kPow, 7.0, 364.8);  // just below overflow
}

TEST(DetMathBinary, HypotRangesAndInfinities) {
  // Squaring 1e300 overflows and squaring kTiny gives zero, though the hypotenuse itself can be
  // represented. An infinity wins even over NaN.
  const double values[] = {0.0, -0.0, 3.0, -4.0, 1e-20, 1e300, -1e-308, kTiny, kMax, kInf, kNaN};
  for (double x : values)
    for (double y : values) expect_near_library(kHypot, x, y);
}

TEST(DetMathBinary, SweepsMatchTheCLibrary) {
  Draw d;
  for (int i = 0; i < 6000; ++i) {
    expect_near_library(kAtan2, d.uniform(-10, 10), d.uniform(-10, 10));
    expect_near_library(kAtan2, d.spread(-300, 300), d.spread(-300, 300));
    // A negative base with a fractional exponent would give only NaN, hence the fabs.
    expect_near_library(kPow, std::fabs(d.spread(-20, 20)), d.uniform(-30, 30));
    expect_near_library(kPow, std::fabs(d.spread(-1000, 1000)), d.uniform(-1, 1));
    // Bases next to 1 with large exponents: the exponent multiplies any error in the logarithm,
    // while the result stays within about e^±100.
    expect_near_library(kPow, d.uniform(0.999, 1.001), d.uniform(-1e5, 1e5));
    // Whole exponents make a negative base valid, and odd ones must give a negative result.
    expect_near_library(kPow, -std::fabs(d.spread(-5, 5)), std::floor(d.uniform(-100, 100)));
    expect_near_library(kHypot, d.spread(-1022, 1023), d.spread(-1022, 1023));
    if (HasFailure()) return;
  }
}

// The float forms are the double ones rounded, so they should be the nearest float almost
// always; the C library's float functions are themselves within an ulp.
TEST(DetMathFloat, MatchTheCLibraryWithinAnUlp) {
  const float edges[] = {0.0f,
                         -0.0f,
                         1e-30f,
                         0.5f,
                         1.0f,
                         -1.0f,
                         3.14159274f,
                         1e6f,
                         1e30f,
                         3.4e38f,
                         std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
  Draw d;
  std::vector<float> xs(std::begin(edges), std::end(edges));
  for (int i = 0; i < 4000; ++i) xs.push_back(static_cast<float>(d.uniform(-100, 100)));
  for (float x : xs) {
    // Brings the drawn values into [-1, 1] for asin and acos, and is scaled again below: times 80
    // stays under the 88.7 where a float exp overflows. Large edges such as 1e6 leave the domain,
    // where both sides must give NaN.
    const float unit = x / 100.0f, positive = std::fabs(x);
    EXPECT_LE(ulps(sky::sin(x), ::sinf(x)), 1) << "sin " << x;
    EXPECT_LE(ulps(sky::cos(x), ::cosf(x)), 1) << "cos " << x;
    EXPECT_LE(ulps(sky::tan(x), ::tanf(x)), 1) << "tan " << x;
    EXPECT_LE(ulps(sky::asin(unit), ::asinf(unit)), 1) << "asin " << unit;
    EXPECT_LE(ulps(sky::acos(unit), ::acosf(unit)), 1) << "acos " << unit;
    EXPECT_LE(ulps(sky::atan(x), ::atanf(x)), 1) << "atan " << x;
    EXPECT_LE(ulps(sky::atan2(unit, x), ::atan2f(unit, x)), 1) << "atan2 " << unit << ", " << x;
    EXPECT_LE(ulps(sky::exp(unit * 80.0f), ::expf(unit * 80.0f)), 1) << "exp " << unit * 80.0f;
    EXPECT_LE(ulps(sky::log(positive), ::logf(positive)), 1) << "log " << positive;
    EXPECT_LE(
        ulps(sky::pow(positive / 10.0f, unit * 20.0f), ::powf(positive / 10.0f, unit * 20.0f)), 1)
        << "pow " << positive / 10.0f << ", " << unit * 20.0f;
    EXPECT_LE(ulps(sky::hypot(x, unit), ::hypotf(x, unit)), 1) << "hypot " << x << ", " << unit;
    if (HasFailure()) return;
  }
  EXPECT_EQ(sky::pow(-2.0f, 3.0f), -8.0f);
  EXPECT_TRUE(std::isnan(sky::pow(-2.0f, 0.5f)));
  EXPECT_EQ(sky::pow(0.0f, 0.0f), 1.0f);
  // The sign of the zero y alone chooses -π over π.
  EXPECT_EQ(sky::atan2(-0.0f, -1.0f), -3.14159274f);
  // -0.0f == 0.0f, so a comparison could not see the sign.
  EXPECT_TRUE(std::signbit(sky::atan2(-0.0f, 1.0f)));
}

}  // namespace
