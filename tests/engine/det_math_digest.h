#pragma once
// Digests of the engine's transcendental functions: for each function and form (double, float),
// one 64-bit FNV-1a hash of the result bits over 3000 arguments. det_math_bits_test pins them;
// compiled for the web (em++ with this header and the engine's math sources) the same digests
// must come out. The arguments are made from random bits with exact operations only, and drawn
// one statement each (the order of a call's arguments is the compiler's), so that they are the
// same everywhere too; every NaN hashes alike (its payload is not ours to fix).

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/det_math.h"

namespace det_math_digest {

struct Digest {
  const char* name;
  uint64_t hash;
};

class Arguments {
 public:
  uint64_t bits() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  double unit() { return static_cast<double>(bits() >> 11) * 0x1p-53; }
  double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // Random sign and mantissa, binary exponent evenly within [lo, hi].
  double spread(int lo, int hi) {
    const uint64_t r = bits();
    const auto e = static_cast<uint64_t>(lo + static_cast<int>((r >> 12) % (hi - lo + 1)) + 1023);
    const uint64_t b = (r << 63) | (e << 52) | (bits() >> 12);
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
  }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

class Hash {
 public:
  void add(double x) {
    uint64_t b = 0x7ff8000000000000ull;
    if (x == x) std::memcpy(&b, &x, sizeof b);
    for (int i = 0; i < 8; ++i) {
      h_ ^= (b >> (8 * i)) & 0xffu;
      h_ *= 1099511628211ull;
    }
  }
  void add(float x) { add(static_cast<double>(x)); }  // exact, NaN stays NaN
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

template <class F>
Digest digest(const char* name, F f) {
  Arguments a;
  Hash h;
  for (int i = 0; i < 3000; ++i) h.add(f(a, i));
  return {name, h.value()};
}

inline std::vector<Digest> digests() {
  using A = Arguments;
  auto angle = [](A& a, int i) { return i % 2 ? a.uniform(-40, 40) : a.spread(-30, 1023); };
  auto angle_f = [](A& a, int i) {
    return static_cast<float>(i % 2 ? a.uniform(-40, 40) : a.spread(-30, 127));
  };
  return {
      digest("sin", [&](A& a, int i) { return sky::sin(angle(a, i)); }),
      digest("cos", [&](A& a, int i) { return sky::cos(angle(a, i)); }),
      digest("tan", [&](A& a, int i) { return sky::tan(angle(a, i)); }),
      digest("asin", [](A& a, int) { return sky::asin(a.uniform(-1.1, 1.1)); }),
      digest("acos", [](A& a, int) { return sky::acos(a.uniform(-1.1, 1.1)); }),
      digest("atan", [](A& a, int) { return sky::atan(a.spread(-40, 80)); }),
      digest("atan2",
             [](A& a, int) {
               const double y = a.spread(-300, 300), x = a.spread(-300, 300);
               return sky::atan2(y, x);
             }),
      digest("exp", [](A& a, int) { return sky::exp(a.uniform(-750, 712)); }),
      digest("log", [](A& a, int) { return sky::log(a.spread(-1022, 1023)); }),
      digest("pow",
             [](A& a, int i) {
               const double x = a.spread(-30, 30), y = a.uniform(-40, 40);
               return i % 2 ? sky::pow(x < 0 ? -x : x, y)
                            : sky::pow(x, static_cast<double>(int(y)));
             }),
      digest("hypot",
             [](A& a, int) {
               const double x = a.spread(-1022, 1023), y = a.spread(-1022, 1023);
               return sky::hypot(x, y);
             }),
      digest("sinf", [&](A& a, int i) { return sky::sin(angle_f(a, i)); }),
      digest("cosf", [&](A& a, int i) { return sky::cos(angle_f(a, i)); }),
      digest("tanf", [&](A& a, int i) { return sky::tan(angle_f(a, i)); }),
      digest("asinf",
             [](A& a, int) { return sky::asin(static_cast<float>(a.uniform(-1.1, 1.1))); }),
      digest("acosf",
             [](A& a, int) { return sky::acos(static_cast<float>(a.uniform(-1.1, 1.1))); }),
      digest("atanf", [](A& a, int) { return sky::atan(static_cast<float>(a.spread(-40, 80))); }),
      digest("atan2f",
             [](A& a, int) {
               const auto y = static_cast<float>(a.uniform(-10, 10)),
                          x = static_cast<float>(a.uniform(-10, 10));
               return sky::atan2(y, x);
             }),
      digest("expf", [](A& a, int) { return sky::exp(static_cast<float>(a.uniform(-104, 89))); }),
      digest("logf", [](A& a, int) { return sky::log(static_cast<float>(a.spread(-126, 127))); }),
      digest("powf",
             [](A& a, int) {
               const auto x = static_cast<float>(a.uniform(0, 10)),
                          y = static_cast<float>(a.uniform(-20, 20));
               return sky::pow(x, y);
             }),
      digest("hypotf",
             [](A& a, int) {
               const auto x = static_cast<float>(a.spread(-60, 60)),
                          y = static_cast<float>(a.spread(-60, 60));
               return sky::hypot(x, y);
             }),
  };
}

}  // namespace det_math_digest
