// The approximations follow fdlibm's (coefficients, ranges and evaluation order):
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunSoft, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================

#include "engine/math/det_arc.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/exact_arithmetic.h"

namespace sky {
namespace {

using exact::high_word;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 0x1.921fb54442d18p+1, kPiLo = 0x1.1a62633145c07p-53;
constexpr double kHalfPi = 0x1.921fb54442d18p+0, kHalfPiLo = 0x1.1a62633145c07p-54;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;

// asin(x) = x + x × R(x²) for |x| <= 1/2, R a rational minimax fit (error under 2^-58).
double asin_ratio(double t) {
  constexpr double P0 = 0x1.5555555555555p-3, P1 = -0x1.4d61203eb6f7dp-2, P2 = 0x1.9c1550e884455p-3,
                   P3 = -0x1.48228b5688f3bp-5, P4 = 0x1.9efe07501b288p-11,
                   P5 = 0x1.23de10dfdf709p-15;
  constexpr double Q1 = -0x1.33a271c8a2d4bp+1, Q2 = 0x1.02ae59c598ac8p+1,
                   Q3 = -0x1.6066c1b8d0159p-1, Q4 = 0x1.3b8c5b12e9282p-4;
  const double p = t * (P0 + t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5)))));
  const double q = 1.0 + t * (Q1 + t * (Q2 + t * (Q3 + t * Q4)));
  return p / q;
}

// atan on [0, 7/16] is x - x × S(x²); larger arguments are first moved near 0 about one of the
// points atan(1/2), atan(1), atan(3/2) or ∞, whose arctangents are kept in two parts.
double atan_positive(double x) {
  constexpr double kHi[4] = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1,
                             0x1.921fb54442d18p+0};
  constexpr double kLo[4] = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.007887af0cbbdp-56,
                             0x1.1a62633145c07p-54};
  constexpr double T[11] = {0x1.555555555550dp-2,  -0x1.999999998ebc4p-3, 0x1.24924920083ffp-3,
                            -0x1.c71c6fe231671p-4, 0x1.745cdc54c206ep-4,  -0x1.3b0f2af749a6dp-4,
                            0x1.10d66a0d03d51p-4,  -0x1.dde2d52defd9ap-5, 0x1.97b4b24760debp-5,
                            -0x1.2b4442c6a6c2fp-5, 0x1.0ad3ae322da11p-6};
  if (x >= 0x1p66) return kHi[3] + kLo[3];
  int id = -1;
  if (x < 0.4375) {
    if (x < 0x1p-27) return x;
  } else if (x < 0.6875) {
    id = 0;
    x = (2.0 * x - 1.0) / (2.0 + x);
  } else if (x < 1.1875) {
    id = 1;
    x = (x - 1.0) / (x + 1.0);
  } else if (x < 2.4375) {
    id = 2;
    x = (x - 1.5) / (1.0 + 1.5 * x);
  } else {
    id = 3;
    x = -1.0 / x;
  }
  const double z = x * x, w = z * z;
  const double s1 = z * (T[0] + w * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * T[10])))));
  const double s2 = w * (T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * T[9]))));
  if (id < 0) return x - x * (s1 + s2);
  return kHi[id] - ((x * (s1 + s2) - kLo[id]) - x);
}

}  // namespace

double atan(double x) {
  if (std::isnan(x)) return x;
  const double a = atan_positive(std::fabs(x));
  return std::signbit(x) ? -a : a;
}

double asin(double x) {
  const double a = std::fabs(x);
  if (std::isnan(x)) return x;
  if (a >= 1.0) return a == 1.0 ? x * kHalfPi + x * kHalfPiLo : kNaN;
  if (a < 0.5) {
    if (a < 0x1p-27) return x;
    return x + x * asin_ratio(x * x);
  }
  // asin(a) = π/2 - 2 asin(sqrt((1 - a)/2)), with the square root's rounding error kept.
  const double t = (1.0 - a) * 0.5;
  const double s = std::sqrt(t);
  double r = 0.0;
  if (high_word(a) >= 0x3fef3333u) {  // a >= 0.975: the error of s matters little
    r = kHalfPi - (2.0 * (s + s * asin_ratio(t)) - kHalfPiLo);
  } else {
    const double w = exact::top_half(s);
    const double c = (t - w * w) / (s + w);  // s - w, to full precision
    const double p = 2.0 * s * asin_ratio(t) - (kHalfPiLo - 2.0 * c);
    const double q = kQuarterPi - 2.0 * w;
    r = kQuarterPi - (p - q);
  }
  return std::signbit(x) ? -r : r;
}

double acos(double x) {
  const double a = std::fabs(x);
  if (std::isnan(x)) return x;
  if (a >= 1.0) {
    if (a != 1.0) return kNaN;
    return x > 0.0 ? 0.0 : kPi;
  }
  if (a < 0.5) {
    if (a <= 0x1p-57) return kHalfPi;
    return kHalfPi - (x - (kHalfPiLo - x * asin_ratio(x * x)));
  }
  if (x < 0.0) {  // acos(x) = π - 2 asin(sqrt((1 + x)/2))
    const double z = (1.0 + x) * 0.5;
    const double s = std::sqrt(z);
    const double w = asin_ratio(z) * s - kHalfPiLo;
    return kPi - 2.0 * (s + w);
  }
  // acos(x) = 2 asin(sqrt((1 - x)/2)), with the square root's rounding error kept.
  const double z = (1.0 - x) * 0.5;
  const double s = std::sqrt(z);
  const double d = exact::top_half(s);
  const double c = (z - d * d) / (s + d);
  return 2.0 * (d + (asin_ratio(z) * s + c));
}

double atan2(double y, double x) {
  if (std::isnan(x)) return x;
  if (std::isnan(y)) return y;
  if (x == 1.0) return atan(y);
  const bool y_negative = std::signbit(y), x_negative = std::signbit(x);
  if (y == 0.0) return x_negative ? (y_negative ? -kPi : kPi) : y;
  if (x == 0.0) return y_negative ? -kHalfPi : kHalfPi;
  if (std::isinf(x)) {
    double r = 0.0;
    if (std::isinf(y)) {
      r = x_negative ? 3.0 * kQuarterPi : kQuarterPi;
    } else {
      r = x_negative ? kPi : 0.0;
    }
    return y_negative ? -r : r;
  }
  if (std::isinf(y)) return y_negative ? -kHalfPi : kHalfPi;
  // Far apart in size, y/x would overflow or underflow: the angle is then π/2, or π (x < 0).
  const int k = static_cast<int>(high_word(y) >> 20) - static_cast<int>(high_word(x) >> 20);
  double z = 0.0;
  if (k > 60) {
    z = kHalfPi + 0.5 * kPiLo;
    if (y_negative) return -z;
    return z;
  }
  if (!(x_negative && k < -60)) z = atan(std::fabs(y / x));
  if (!x_negative) return y_negative ? -z : z;
  return y_negative ? (z - kPiLo) - kPi : kPi - (z - kPiLo);
}

float asin(float x) {
  return static_cast<float>(asin(static_cast<double>(x)));
}
float acos(float x) {
  return static_cast<float>(acos(static_cast<double>(x)));
}
float atan(float x) {
  return static_cast<float>(atan(static_cast<double>(x)));
}
float atan2(float y, float x) {
  return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace sky
