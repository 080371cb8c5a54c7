#pragma once
// The engine's own transcendental functions: sky::sin, cos, tan, asin, acos, atan, atan2, exp,
// log, pow and hypot, for float and double.
//
// The C libraries differ in the last bits of these (glibc's and the one the web build links give
// different sines of the same float), and one bit of a rotation grows over a run into another
// game: a replay that ends in a different state. These are written in plain IEEE arithmetic
// (argument reduction and polynomials; sqrt, floor and fmod are the only library calls, and
// those are exact), and the build compiles our code without fused multiply-adds, so they give
// the same bits on every compiler and platform. Everything whose result reaches the simulation
// (engine, game, runner, hosts) calls these, never std:: or GLM's trigonometry; the test
// owned_math_use_test fails on a call that does. Drawing and sound output may use the C
// library: they never feed the state.
//
// Accuracy: within 1 ulp of the exact value (tan, atan2 and pow within 2); the float forms are
// the double ones rounded, so almost always the nearest float. Speed: docs/performance.md.

#include "engine/math/det_arc.h"
#include "engine/math/det_exp.h"
#include "engine/math/det_trig.h"
