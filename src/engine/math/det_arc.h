#pragma once
// The engine's inverse trigonometric functions (radians), the same bits on every compiler and
// platform; see det_math.h. Within 1 ulp of the exact value (atan2 within 2: the quotient y/x
// adds its rounding); the float forms are the double ones rounded. Arguments outside [-1, 1]
// give NaN from asin and acos; NaN gives NaN back. atan2 follows the C library's rules for zeros
// and infinities: atan2(±0, +0) = ±0, atan2(±0, -0) = ±π, atan2(y, ±0) = ±π/2 for y != 0,
// atan2(±∞, ±∞) = ±π/4 or ±3π/4.

namespace sky {

double asin(double x);             // [-π/2, π/2]
double acos(double x);             // [0, π]
double atan(double x);             // [-π/2, π/2]
double atan2(double y, double x);  // [-π, π]: the angle of the point (x, y)
float asin(float x);
float acos(float x);
float atan(float x);
float atan2(float y, float x);

}  // namespace sky
