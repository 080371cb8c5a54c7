#pragma once
// The engine's sine, cosine and tangent (radians), the same bits on every compiler and platform;
// see det_math.h. Within 1 ulp of the exact value (the tangent within 2); the float forms are
// the double ones rounded. NaN gives NaN back; ±∞ gives NaN.

namespace sky {

double sin(double x);
double cos(double x);
double tan(double x);
float sin(float x);
float cos(float x);
float tan(float x);

}  // namespace sky
