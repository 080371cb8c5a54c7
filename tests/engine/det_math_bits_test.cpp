// The bits the engine's functions give, pinned: every compiler and platform the game is built
// for (GCC and clang natively, em++ for the web) must give exactly these, or a replay recorded on
// one would play a different game on another. A failure here means the build evaluates the
// functions differently (fused multiply-adds, another rounding, a changed constant): find why
// before changing a row. The rows were printed natively and by the same sources built with em++
// and run in node, and agreed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "det_math_digest.h"
#include "engine/math/det_math.h"

namespace {

std::string hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

uint64_t bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

uint32_t bits(float x) {
  uint32_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

TEST(DetMathBits, ChosenArgumentsGiveThePinnedBits) {
  struct DoubleCase {
    const char* call;
    double (*run)();
    uint64_t bits;
  };
  const DoubleCase doubles[] = {
      {"sin(1)", [] { return sky::sin(1.0); }, 0x3feaed548f090ceeull},
      {"sin(1e22)", [] { return sky::sin(1e22); }, 0xbfeb453ab76bf397ull},
      {"sin(0x1.6ac5b262ca1ffp+849)", [] { return sky::sin(0x1.6ac5b262ca1ffp+849); },
       0x3ff0000000000000ull},
      {"cos(0.5)", [] { return sky::cos(0.5); }, 0x3fec1528065b7d50ull},
      {"cos(1e300)", [] { return sky::cos(1e300); }, 0xbfe2699022adc4c1ull},
      {"tan(1.5)", [] { return sky::tan(1.5); }, 0x402c33ed50b88778ull},
      {"asin(0.3)", [] { return sky::asin(0.3); }, 0x3fd380159e14f6ffull},
      {"acos(-0.8)", [] { return sky::acos(-0.8); }, 0x4003fc176b7a8560ull},
      {"atan(3.0)", [] { return sky::atan(3.0); }, 0x3ff3fc176b7a8560ull},
      {"atan2(-2, -3)", [] { return sky::atan2(-2.0, -3.0); }, 0xc0046dc09ec29433ull},
      {"exp(10.5)", [] { return sky::exp(10.5); }, 0x40e1bb7015e84d3bull},
      {"exp(-740)", [] { return sky::exp(-740.0); }, 0x0000000000000055ull},
      {"log(7.0)", [] { return sky::log(7.0); }, 0x3fff2272ae325a57ull},
      {"pow(1.5, 2.5)", [] { return sky::pow(1.5, 2.5); }, 0x40060b9fd68a4554ull},
      {"pow(-2.5, 7)", [] { return sky::pow(-2.5, 7.0); }, 0xc08312d000000000ull},
      {"hypot(1e200, 3e199)", [] { return sky::hypot(1e200, 3e199); }, 0x6975d2b5969a98daull},
  };
  for (const DoubleCase& c : doubles) EXPECT_EQ(hex(bits(c.run())), hex(c.bits)) << c.call;
  struct FloatCase {
    const char* call;
    float (*run)();
    uint32_t bits;
  };
  const FloatCase floats[] = {
      {"sin(0.7f)", [] { return sky::sin(0.7f); }, 0x3f24eb73u},
      {"cos(100.0f)", [] { return sky::cos(100.0f); }, 0x3f5cc0eeu},
      {"tan(-1.2f)", [] { return sky::tan(-1.2f); }, 0xc0249e23u},
      {"acos(0.999f)", [] { return sky::acos(0.999f); }, 0x3d37315au},
      {"atan2(1.0f, -4.0f)", [] { return sky::atan2(1.0f, -4.0f); }, 0x40396220u},
      {"exp(3.3f)", [] { return sky::exp(3.3f); }, 0x41d8e6afu},
      {"log(0.01f)", [] { return sky::log(0.01f); }, 0xc0935d8eu},
      {"pow(2.0f, 0.75f)", [] { return sky::pow(2.0f, 0.75f); }, 0x3fd744fdu},
  };
  for (const FloatCase& c : floats) EXPECT_EQ(hex(bits(c.run())), hex(c.bits)) << c.call;
}

TEST(DetMathBits, DigestsOfThousandsOfArgumentsArePinned) {
  struct Pinned {
    const char* name;
    uint64_t hash;
  };
  const Pinned pinned[] = {
      {"sin", 0x861409ad7c4550b4ull},   {"cos", 0x85691a99b105519cull},
      {"tan", 0xf93ce0f32be31441ull},   {"asin", 0x63e16352fe3f1c15ull},
      {"acos", 0x64c78b1a3142d1d9ull},  {"atan", 0xa58a17cf38d84c60ull},
      {"atan2", 0x915f7d5a6dbfb250ull}, {"exp", 0xd9bdccc1f5946624ull},
      {"log", 0x825ee8d3dcb862ceull},   {"pow", 0xea952de8524affb4ull},
      {"hypot", 0x6f2ad806e3cf794aull}, {"sinf", 0xf53227d6832ea3b2ull},
      {"cosf", 0xf49acc1d74eac5acull},  {"tanf", 0xe92c84236865bb1aull},
      {"asinf", 0xc3da6acdacb7bd32ull}, {"acosf", 0x990de9c007f9101dull},
      {"atanf", 0x2c6deff850043c31ull}, {"atan2f", 0xc3b2018da9c9dce3ull},
      {"expf", 0x0a9befe55ce74beaull},  {"logf", 0x468feaf77c4d65d6ull},
      {"powf", 0xa9f92821e4013c24ull},  {"hypotf", 0x31327ca0c90bdba5ull},
  };
  const auto got = det_math_digest::digests();
  ASSERT_EQ(got.size(), std::size(pinned));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_STREQ(got[i].name, pinned[i].name);
    EXPECT_EQ(hex(got[i].hash), hex(pinned[i].hash)) << got[i].name;
  }
}

}  // namespace
