#pragma once
// The engine's exponential, logarithm, power and hypotenuse, the same bits on every compiler and
// platform; see det_math.h. exp, log and hypot are within 1 ulp of the exact value, pow within 2;
// the float forms are the double ones rounded. The C library's rules hold for the edges:
// log(0) = -∞, log(x < 0) = NaN; pow(x, ±0) = 1 and pow(1, y) = 1 even for NaN; a negative base
// takes integer exponents only (NaN otherwise), with the sign of an odd one; pow(±0, y < 0) is
// ∞ (±∞ for odd y); pow(-1, ±∞) = 1. Results beyond the range are ±∞ or ±0.

namespace sky {

double exp(double x);
double log(double x);  // natural logarithm
double pow(double x, double y);
double hypot(double x, double y);  // sqrt(x² + y²) without overflow or underflow on the way
float exp(float x);
float log(float x);
float pow(float x, float y);
float hypot(float x, float y);

}  // namespace sky
