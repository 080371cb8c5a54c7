#pragma once
// Building blocks of the engine's own transcendental functions (det_math.h): a double's bits,
// scaling by powers of two, and sums and products carried exactly as two doubles.
//
// Everything here is plain IEEE double arithmetic in round-to-nearest. The exact products split
// each factor in two (Dekker's method) and are only exact when every multiply and add is rounded
// on its own: the build turns off contraction into fused multiply-adds (-ffp-contract=off).

#include <cstdint>
#include <cstring>

namespace sky::exact {

inline uint64_t bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

inline double from_bits(uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// The upper 32 bits without the sign: sign-free comparisons of magnitudes against thresholds
// whose lower 32 bits are zero.
inline uint32_t high_word(double x) {
  return static_cast<uint32_t>(bits(x) >> 32) & 0x7fffffffu;
}

inline bool sign_bit(double x) {
  return (bits(x) >> 63) != 0;
}

// x with its lower 32 bits cleared: a value with few enough bits that its square is exact.
inline double top_half(double x) {
  return from_bits(bits(x) & 0xffffffff00000000ull);
}

// 2^k for a normal exponent (-1022 <= k <= 1023).
inline double power_of_two(int k) {
  return from_bits(static_cast<uint64_t>(k + 1023) << 52);
}

// y × 2^k, rounded once: in two steps when 2^k alone is not a normal double. y is near 1.
inline double scale(double y, int k) {
  if (k > 1023) return y * 2.0 * power_of_two(k - 1);
  if (k >= -1022) return y * power_of_two(k);
  return y * power_of_two(k + 1000) * power_of_two(-1000);
}

// A value as an unevaluated sum hi + lo with |lo| at most half an ulp of hi.
struct Pair {
  double hi = 0.0;
  double lo = 0.0;
};

// a + b exactly, for any a and b.
inline Pair two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, when |a| >= |b| (or a is 0).
inline Pair fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a × b exactly, for |a|, |b| below 2^996 and a product that does not underflow.
inline Pair two_product(double a, double b) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double ca = kSplit * a, cb = kSplit * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  const double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline Pair add(Pair a, Pair b) {
  const Pair s = two_sum(a.hi, b.hi);
  return fast_two_sum(s.hi, s.lo + a.lo + b.lo);
}

inline Pair multiply(Pair a, Pair b) {
  const Pair p = two_product(a.hi, b.hi);
  return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline Pair multiply(Pair a, double b) {
  const Pair p = two_product(a.hi, b);
  return fast_two_sum(p.hi, p.lo + a.lo * b);
}

}  // namespace sky::exact
