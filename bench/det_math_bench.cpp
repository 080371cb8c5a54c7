// The cost of the engine's own transcendental functions (engine/math/det_math.h) against the C
// library's, over 1024 arguments a pass in the ranges the game uses: angles of a few turns,
// cosines in [-1, 1], tones' exponents. One item is one call. The engine's are portable at a
// price: the float forms work in double, and nothing is vectorised across calls.

#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/math/det_math.h"
#include "engine/math/math.h"

namespace {

template <class T>
std::vector<T> arguments(double lo, double hi) {
  std::vector<T> v(1024);
  uint64_t s = 0x9E3779B97F4A7C15ull;
  for (T& x : v) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    x = static_cast<T>(lo + (hi - lo) * static_cast<double>(s >> 11) * 0x1p-53);
  }
  return v;
}

template <class T, class F>
void run(benchmark::State& state, const std::vector<T>& xs, F f) {
  for (auto _ : state)
    for (T x : xs) benchmark::DoNotOptimize(f(x));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * xs.size()));
}

const auto kAngles = arguments<float>(-20.0, 20.0);
const auto kAnglesD = arguments<double>(-20.0, 20.0);
const auto kCosines = arguments<float>(-1.0, 1.0);
const auto kExponents = arguments<float>(-2.0, 2.0);

void BM_SinFloatOwned(benchmark::State& s) {
  run(s, kAngles, [](float x) { return sky::sin(x); });
}
void BM_SinFloatLibrary(benchmark::State& s) {
  run(s, kAngles, [](float x) { return std::sin(x); });
}
void BM_CosFloatOwned(benchmark::State& s) {
  run(s, kAngles, [](float x) { return sky::cos(x); });
}
void BM_CosFloatLibrary(benchmark::State& s) {
  run(s, kAngles, [](float x) { return std::cos(x); });
}
void BM_SinDoubleOwned(benchmark::State& s) {
  run(s, kAnglesD, [](double x) { return sky::sin(x); });
}
void BM_SinDoubleLibrary(benchmark::State& s) {
  run(s, kAnglesD, [](double x) { return std::sin(x); });
}
void BM_CosDoubleOwned(benchmark::State& s) {
  run(s, kAnglesD, [](double x) { return sky::cos(x); });
}
void BM_CosDoubleLibrary(benchmark::State& s) {
  run(s, kAnglesD, [](double x) { return std::cos(x); });
}
void BM_AcosFloatOwned(benchmark::State& s) {
  run(s, kCosines, [](float x) { return sky::acos(x); });
}
void BM_AcosFloatLibrary(benchmark::State& s) {
  run(s, kCosines, [](float x) { return std::acos(x); });
}
void BM_Atan2DoubleOwned(benchmark::State& s) {
  run(s, kAnglesD, [](double x) { return sky::atan2(x, 1.5); });
}
void BM_Atan2DoubleLibrary(benchmark::State& s) {
  run(s, kAnglesD, [](double x) { return std::atan2(x, 1.5); });
}
void BM_PowFloatOwned(benchmark::State& s) {
  run(s, kExponents, [](float x) { return sky::pow(2.0f, x); });
}
void BM_PowFloatLibrary(benchmark::State& s) {
  run(s, kExponents, [](float x) { return std::pow(2.0f, x); });
}
// What a caller pays: a rotation from Euler angles (three half-angle sines and cosines in
// double) and a slerp (an acos and three sines in float).
void BM_EulerDegrees(benchmark::State& s) {
  run(s, kAngles, [](float x) { return sky::euler_degrees({x * 9.0f, x * 4.0f, x}); });
}
void BM_Slerp(benchmark::State& s) {
  const glm::quat a = sky::euler_degrees({10, 20, 30}), b = sky::euler_degrees({50, -40, 80});
  run(s, kCosines, [&](float t) { return sky::slerp(a, b, t * 0.5f + 0.5f); });
}

}  // namespace

BENCHMARK(BM_SinFloatOwned);
BENCHMARK(BM_SinFloatLibrary);
BENCHMARK(BM_CosFloatOwned);
BENCHMARK(BM_CosFloatLibrary);
BENCHMARK(BM_SinDoubleOwned);
BENCHMARK(BM_SinDoubleLibrary);
BENCHMARK(BM_CosDoubleOwned);
BENCHMARK(BM_CosDoubleLibrary);
BENCHMARK(BM_AcosFloatOwned);
BENCHMARK(BM_AcosFloatLibrary);
BENCHMARK(BM_Atan2DoubleOwned);
BENCHMARK(BM_Atan2DoubleLibrary);
BENCHMARK(BM_PowFloatOwned);
BENCHMARK(BM_PowFloatLibrary);
BENCHMARK(BM_EulerDegrees);
BENCHMARK(BM_Slerp);
