#pragma once
// Reduction of an angle by quarter turns, the first step of the engine's sine, cosine and
// tangent: x = (4k + quadrant) × π/2 + rest, with |rest| <= about π/4 and rest carried in two
// doubles, so that the polynomials see the remainder to better than a double's precision even
// when x is within 2^-61 of a multiple of π/2 (the closest any double comes).

#include "engine/math/exact_arithmetic.h"

namespace sky::exact {

struct QuarterTurns {
  int quadrant = 0;  // 0 to 3
  Pair rest;         // radians
};

// For finite x >= 0. Up to 2^20 the remainder is x minus the quarter turns taken with π/2 split
// in four parts; beyond, the quarter turns are counted exactly from the bits of 2/π.
QuarterTurns reduce_quarter_turns(double x);

}  // namespace sky::exact
