// The polynomial kernels follow fdlibm's (coefficients and evaluation order):
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunSoft, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================

#include "engine/math/det_trig.h"

#include <cmath>
#include <limits>

#include "engine/math/quarter_turns.h"

namespace sky {
namespace {

using exact::Pair;

constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// sin(x + y) for |x| <= π/4 + a little, y the tail of x (0 when there is none). Minimax odd
// polynomial of degree 13 on [-π/4, π/4], error under 2^-58.
double sin_kernel(double x, double y) {
  constexpr double S1 = -0x1.5555555555549p-3, S2 = 0x1.111111110f8a6p-7,
                   S3 = -0x1.a01a019c161d5p-13, S4 = 0x1.71de357b1fe7dp-19,
                   S5 = -0x1.ae5e68a2b9cebp-26, S6 = 0x1.5d93a5acfd57cp-33;
  const double z = x * x, v = z * x;
  const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  if (y == 0.0) return x + v * (S1 + z * r);
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) on the same range. 1 - x²/2 is taken in two parts so that its rounding error is
// kept: the even polynomial's terms from x⁴ on add to it.
double cos_kernel(double x, double y) {
  constexpr double C1 = 0x1.555555555554cp-5, C2 = -0x1.6c16c16c15177p-10,
                   C3 = 0x1.a01a019cb1590p-16, C4 = -0x1.27e4f809c52adp-22,
                   C5 = 0x1.1ee9ebdb4b1c4p-29, C6 = -0x1.8fae9be8838d4p-37;
  const double z = x * x;
  const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  const double hz = 0.5 * z, w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + (z * r - x * y));
}

}  // namespace

double sin(double x) {
  const double a = std::fabs(x);
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return kNaN;
  if (a < 0x1p-26) return x;  // x³/6 is below half an ulp of x; ±0 keeps its sign
  if (a <= kQuarterPi) return sin_kernel(x, 0.0);
  const exact::QuarterTurns q = exact::reduce_quarter_turns(a);
  const Pair r = q.rest;
  double s = 0.0;
  switch (q.quadrant) {
    case 0:
      s = sin_kernel(r.hi, r.lo);
      break;
    case 1:
      s = cos_kernel(r.hi, r.lo);
      break;
    case 2:
      s = -sin_kernel(r.hi, r.lo);
      break;
    default:
      s = -cos_kernel(r.hi, r.lo);
      break;
  }
  return std::signbit(x) ? -s : s;
}

double cos(double x) {
  const double a = std::fabs(x);
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return kNaN;
  if (a < 0x1p-27) return 1.0;  // x²/2 is below half an ulp of 1
  if (a <= kQuarterPi) return cos_kernel(a, 0.0);
  const exact::QuarterTurns q = exact::reduce_quarter_turns(a);
  const Pair r = q.rest;
  switch (q.quadrant) {
    case 0:
      return cos_kernel(r.hi, r.lo);
    case 1:
      return -sin_kernel(r.hi, r.lo);
    case 2:
      return -cos_kernel(r.hi, r.lo);
    default:
      return sin_kernel(r.hi, r.lo);
  }
}

// The quotient of the two kernels: each is within half an ulp or so, the division adds half.
double tan(double x) {
  const double a = std::fabs(x);
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return kNaN;
  if (a < 0x1p-27) return x;  // x³/3 is below half an ulp of x
  double t = 0.0;
  if (a <= kQuarterPi) {
    t = sin_kernel(a, 0.0) / cos_kernel(a, 0.0);
  } else {
    const exact::QuarterTurns q = exact::reduce_quarter_turns(a);
    const double s = sin_kernel(q.rest.hi, q.rest.lo), c = cos_kernel(q.rest.hi, q.rest.lo);
    t = (q.quadrant & 1) == 0 ? s / c : -c / s;
  }
  return std::signbit(x) ? -t : t;
}

// A float's sine through the double one: the double is within 1 ulp of a double, so rounding
// it to a float is almost always the float nearest the exact value.
float sin(float x) {
  return static_cast<float>(sin(static_cast<double>(x)));
}
float cos(float x) {
  return static_cast<float>(cos(static_cast<double>(x)));
}
float tan(float x) {
  return static_cast<float>(tan(static_cast<double>(x)));
}

}  // namespace sky
