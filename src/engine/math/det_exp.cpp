// exp and log follow fdlibm's (coefficients, reductions and evaluation order):
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunSoft, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================
// pow is exp(y × log x) with the logarithm carried in two doubles, and hypot a square root
// corrected by its exact remainder.

#include "engine/math/det_exp.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/math/exact_arithmetic.h"

namespace sky {
namespace {

using exact::Pair;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// ln 2 = kLn2Hi + kLn2Lo to 85 bits; kLn2Hi has 32, so k × kLn2Hi is exact for |k| < 2^21.
constexpr double kLn2Hi = 0x1.62e42feep-1, kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kExpOverflow = 0x1.62e42fefa39efp+9;    // above: ∞
constexpr double kExpUnderflow = -0x1.74910d52d3051p+9;  // below: 0
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;

// exp(x + tail), |tail| at most an ulp of x. x = k ln 2 + r with |r| <= ln 2 / 2; exp(r) from a
// rational form in r² whose error is under 2^-59; then scaled by 2^k.
double exp_with_tail(double x, double tail) {
  constexpr double P1 = 0x1.555555555553ep-3, P2 = -0x1.6c16c16bebd93p-9,
                   P3 = 0x1.1566aaf25de2cp-14, P4 = -0x1.bbd41c5d26bf1p-20,
                   P5 = 0x1.6376972bea4d0p-25;
  if (x > kExpOverflow) return kInf;
  if (x < kExpUnderflow) return 0.0;
  int k = 0;
  double hi = x, lo = -tail;  // r = hi - lo
  if (std::fabs(x) > 0.5 * kLn2Hi) {
    k = static_cast<int>(std::floor(x * kInvLn2 + 0.5));
    hi = x - k * kLn2Hi;  // exact: x is within a factor 2 of k × kLn2Hi
    lo = k * kLn2Lo - tail;
  } else if (std::fabs(x) < 0x1p-28) {
    return 1.0 + (x + tail);
  }
  const double r = hi - lo, t = r * r;
  const double c = r - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
  if (k == 0 && lo == 0.0) return 1.0 - ((r * c) / (c - 2.0) - r);
  return exact::scale(1.0 - ((lo - (r * c) / (2.0 - c)) - hi), k);
}

// log x of a finite x > 0 in two doubles, to about 2^-66 relative: x = 2^k × m with m within
// [√½, √2), and log m = 2 atanh(s) with s = (m - 1)/(m + 1), |s| < 0.172, summed as
// 2s + 2s³/3 + s⁵ × (2/5 + 2s²/7 + ...) with the first two terms exact to two doubles.
Pair log_pair(double x) {
  int k = 0;
  if (x < 0x1p-1022) {  // subnormal: make it normal first
    x *= 0x1p54;
    k = -54;
  }
  const uint64_t b = exact::bits(x);
  k += static_cast<int>(b >> 52) - 1023;
  double m = exact::from_bits((b & ((uint64_t{1} << 52) - 1)) | (uint64_t{1023} << 52));
  if (m > kSqrt2) {
    m *= 0.5;
    ++k;
  }
  const double f = m - 1.0;  // exact
  const Pair d = exact::fast_two_sum(2.0, f);
  const double s_hi = f / d.hi;
  const Pair back = exact::two_product(s_hi, d.hi);
  const double s_lo = (((f - back.hi) - back.lo) - s_hi * d.lo) / d.hi;
  const Pair s = exact::fast_two_sum(s_hi, s_lo);
  const Pair s3 = exact::multiply(exact::multiply(s, s), s);
  const double v = s.hi * s.hi;
  constexpr double T[12] = {2.0 / 5,  2.0 / 7,  2.0 / 9,  2.0 / 11, 2.0 / 13, 2.0 / 15,
                            2.0 / 17, 2.0 / 19, 2.0 / 21, 2.0 / 23, 2.0 / 25, 2.0 / 27};
  double tail = T[11];
  for (int i = 10; i >= 0; --i) tail = T[i] + v * tail;
  constexpr Pair kTwoThirds = {0x1.5555555555555p-1, 0x1.5555555555555p-55};
  Pair log_m = exact::add({2.0 * s.hi, 2.0 * s.lo}, exact::multiply(s3, kTwoThirds));
  log_m = exact::add(log_m, {s3.hi * v * tail, 0.0});
  return exact::add(exact::fast_two_sum(k * kLn2Hi, k * kLn2Lo), log_m);
}

bool is_odd_integer(double y) {
  return std::fabs(y) < 0x1p53 && std::floor(y) == y && std::fmod(y, 2.0) != 0.0;
}

}  // namespace

double exp(double x) {
  if (std::isnan(x)) return x;
  return exp_with_tail(x, 0.0);
}

// fdlibm's logarithm: x = 2^k × (1 + f) with 1 + f within [√½, √2), and
// log(1 + f) = f - f²/2 + s × (f²/2 + R(s²)), s = f/(2 + f).
double log(double x) {
  constexpr double Lg1 = 0x1.5555555555593p-1, Lg2 = 0x1.999999997fa04p-2,
                   Lg3 = 0x1.2492494229359p-2, Lg4 = 0x1.c71c51d8e78afp-3,
                   Lg5 = 0x1.7466496cb03dep-3, Lg6 = 0x1.39a09d078c69fp-3,
                   Lg7 = 0x1.2f112df3e5244p-3;
  if (std::isnan(x)) return x;
  if (x < 0.0) return kNaN;
  if (x == 0.0) return -kInf;
  if (std::isinf(x)) return x;
  int k = 0;
  if (x < 0x1p-1022) {
    x *= 0x1p54;
    k = -54;
  }
  const uint64_t b = exact::bits(x);
  int32_t hx = static_cast<int32_t>(b >> 32);
  k += (hx >> 20) - 1023;
  hx &= 0x000fffff;
  // i picks the exponent that puts the mantissa within [√½, √2): 1 + f or (1 + f)/2.
  const int32_t i = (hx + 0x95f64) & 0x100000;
  const auto high = static_cast<uint32_t>(hx | (i ^ 0x3ff00000));
  x = exact::from_bits((uint64_t{high} << 32) | (b & 0xffffffffu));
  k += i >> 20;
  const double f = x - 1.0, dk = k;
  if ((0x000fffff & (2 + hx)) < 3) {  // |f| < 2^-20
    if (f == 0.0) return k == 0 ? 0.0 : dk * kLn2Hi + dk * kLn2Lo;
    const double r = f * f * (0.5 - 0.33333333333333333 * f);
    return k == 0 ? f - r : dk * kLn2Hi - ((r - dk * kLn2Lo) - f);
  }
  const double s = f / (2.0 + f), z = s * s, w = z * z;
  const double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
  const double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
  const double r = t2 + t1;
  if (((hx - 0x6147a) | (0x6b851 - hx)) > 0) {  // 1 + f beyond about 1.38 or below 0.70
    const double hfsq = 0.5 * f * f;
    if (k == 0) return f - (hfsq - s * (hfsq + r));
    return dk * kLn2Hi - ((hfsq - (s * (hfsq + r) + dk * kLn2Lo)) - f);
  }
  if (k == 0) return f - s * (f - r);
  return dk * kLn2Hi - ((s * (f - r) - dk * kLn2Lo) - f);
}

double pow(double x, double y) {
  if (y == 0.0 || x == 1.0) return 1.0;
  if (std::isnan(x)) return x;
  if (std::isnan(y)) return y;
  // Exponents whose result the C library rounds exactly as one operation.
  if (y == 1.0) return x;
  if (y == 2.0) return x * x;
  if (y == -1.0) return 1.0 / x;
  const double ax = std::fabs(x);
  if (std::isinf(y)) {
    if (ax == 1.0) return 1.0;
    return (ax < 1.0) == (y < 0.0) ? kInf : 0.0;
  }
  const bool odd = is_odd_integer(y);
  if (x == 0.0 || std::isinf(x)) {
    const double r = (x == 0.0) == (y < 0.0) ? kInf : 0.0;
    return odd && std::signbit(x) ? -r : r;
  }
  double sign = 1.0;
  if (x < 0.0) {
    if (std::floor(y) != y) return kNaN;
    if (odd) sign = -1.0;
  }
  if (y == 0.5) return std::sqrt(ax);
  const Pair l = log_pair(ax);
  // Out of exp's range whatever the tail; this also keeps y small enough to split exactly.
  const double z = y * l.hi;
  if (z > 710.0) return sign * kInf;
  if (z < -746.0) return sign * 0.0;
  const Pair p = exact::two_product(y, l.hi);
  const Pair yl = exact::fast_two_sum(p.hi, p.lo + y * l.lo);
  return sign * exp_with_tail(yl.hi, yl.lo);
}

double hypot(double x, double y) {
  if (std::isinf(x) || std::isinf(y)) return kInf;
  if (std::isnan(x)) return x;
  if (std::isnan(y)) return y;
  double a = std::fabs(x), b = std::fabs(y);
  if (a < b) std::swap(a, b);
  if (b == 0.0 || a > b * 0x1p60) return a + b;  // b² is below half an ulp of a²
  double unscale = 1.0;
  if (a > 0x1p500) {
    a *= 0x1p-600;
    b *= 0x1p-600;
    unscale = 0x1p600;
  } else if (b < 0x1p-450) {
    a *= 0x1p600;
    b *= 0x1p600;
    unscale = 0x1p-600;
  }
  const Pair sum = exact::add(exact::two_product(a, a), exact::two_product(b, b));
  const double h = std::sqrt(sum.hi);
  const Pair hh = exact::two_product(h, h);
  return (h + (((sum.hi - hh.hi) - hh.lo) + sum.lo) / (2.0 * h)) * unscale;
}

float exp(float x) {
  return static_cast<float>(exp(static_cast<double>(x)));
}
float log(float x) {
  return static_cast<float>(log(static_cast<double>(x)));
}
// A float result needs no logarithm in two parts: for a positive finite base, y × log x is below
// 2^8 in size wherever the result is a finite float, so exp and log in plain double leave an
// error near 2^-45, far below a float's half ulp. The edges go through the double form.
float pow(float x, float y) {
  const double dx = x, dy = y;
  if (y == 2.0f) return static_cast<float>(dx * dx);  // the commonest, and exact in double
  if (x > 0.0f && x != 1.0f && std::isfinite(x) && std::isfinite(y) && y != 0.0f)
    return static_cast<float>(exp_with_tail(dy * log(dx), 0.0));
  return static_cast<float>(pow(dx, dy));
}
float hypot(float x, float y) {
  return static_cast<float>(hypot(static_cast<double>(x), static_cast<double>(y)));
}

}  // namespace sky
