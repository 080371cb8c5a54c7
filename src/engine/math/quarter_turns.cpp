#include "engine/math/quarter_turns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sky::exact {
namespace {

constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// π/2 = kPio2A + kPio2B + kPio2C + kPio2D. The first three have 33 bits or fewer, so n × each
// is exact for n < 2^20.
constexpr double kPio2A = 0x1.921fb544p+0;
constexpr double kPio2B = 0x1.0b4611a6p-34;
constexpr double kPio2C = 0x1.3198a2ep-69;
constexpr double kPio2D = 0x1.b839a252049c1p-104;
constexpr Pair kPio2 = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

// The first 1280 bits of 2/π after the binary point, 32 a word, most significant first: enough
// for the largest double (2^1024 needs the bits from about the 970th on) and a 192-bit window.
// Printed by mpmath at 1500 bits: floor(2/pi × 2^1280), split in 32-bit words.
constexpr uint32_t kTwoOverPiBits[40] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D};

constexpr int kWindowWords = 6;  // 192 bits of 2/π
constexpr int kProductWords = 8;

QuarterTurns reduce_near(double x) {
  const double n = std::floor(x * kTwoOverPi + 0.5);
  const double a = x - n * kPio2A;  // exact: n × kPio2A is, and a is within a factor 2 of x
  const Pair b = two_sum(a, -n * kPio2B);
  const Pair c = two_sum(b.hi, -n * kPio2C);
  const double lo = (b.lo + c.lo) - n * kPio2D;
  return {static_cast<int>(n) & 3, fast_two_sum(c.hi, lo)};
}

// The 32-bit word `index` of a 256-bit number held least significant word first, shifted left
// by `shift` bits (0 to 255); bits shifted past the top are lost.
uint32_t shifted_word(const uint32_t (&p)[kProductWords], int index, int shift) {
  const int from = index - shift / 32, bit = shift % 32;
  const uint32_t here = from >= 0 ? p[from] : 0u;
  const uint32_t below = from >= 1 ? p[from - 1] : 0u;
  return bit == 0 ? here : (here << bit) | (below >> (32 - bit));
}

// x = m × 2^e with m a 53-bit integer. x × 2/π is summed over the bits of 2/π; those whose
// products with m are multiples of 4 (bit i with e - i >= 2) change no quadrant and are left
// out, so the window of 2/π starts at bit e - 1 whatever the size of x, and its product with m
// holds the quadrant in its two integer bits and the remainder in the fraction.
QuarterTurns reduce_far(double x) {
  const uint64_t b = bits(x);
  const int e = static_cast<int>(b >> 52) - 1075;
  const uint64_t m = (b & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int first = std::max(1, e - 1);  // index of the window's first bit (bits count from 1)
  // The window's last bit is worth 2^-(first + 191), so m × window × 2^(e - first - 191) is
  // x × 2/π with `fraction_bits` bits after the point.
  const int fraction_bits = first + 32 * kWindowWords - 1 - e;

  uint32_t window[kWindowWords];  // least significant word first
  const int word = (first - 1) / 32, shift = (first - 1) % 32;
  for (int j = 0; j < kWindowWords; ++j) {
    const uint32_t hi = kTwoOverPiBits[word + j], lo = kTwoOverPiBits[word + j + 1];
    window[kWindowWords - 1 - j] = shift == 0 ? hi : (hi << shift) | (lo >> (32 - shift));
  }
  uint32_t p[kProductWords] = {};
  const uint64_t m_lo = m & 0xffffffffu, m_hi = m >> 32;
  uint64_t carry = 0;
  for (int i = 0; i < kWindowWords; ++i) {
    const uint64_t t = m_lo * window[i] + carry;
    p[i] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  p[kWindowWords] = static_cast<uint32_t>(carry);
  carry = 0;
  for (int i = 0; i < kWindowWords; ++i) {
    const uint64_t t = m_hi * window[i] + p[i + 1] + carry;
    p[i + 1] = static_cast<uint32_t>(t);
    carry = t >> 32;
  }
  p[kWindowWords + 1] = static_cast<uint32_t>(carry);

  // The fraction, moved up so that its first bit is the top bit of the 256, and the quadrant.
  const int up = 32 * kProductWords - fraction_bits;
  uint32_t f[kProductWords];
  for (int i = 0; i < kProductWords; ++i) f[i] = shifted_word(p, i, up);
  auto bit = [&p](int i) { return static_cast<int>((p[i / 32] >> (i % 32)) & 1u); };
  int quadrant = bit(fraction_bits) | bit(fraction_bits + 1) << 1;
  // A fraction of a half or more is the next quarter turn less the rest: 1 - f, negated.
  const bool negative = (f[kProductWords - 1] >> 31) != 0;
  if (negative) {
    quadrant = (quadrant + 1) & 3;
    uint64_t carry_in = 1;  // two's complement: ~f + 1
    for (uint32_t& w : f) {
      const uint64_t t = uint64_t{static_cast<uint32_t>(~w)} + carry_in;
      w = static_cast<uint32_t>(t);
      carry_in = t >> 32;
    }
  }
  int top = kProductWords - 1;
  while (top > 0 && f[top] == 0) --top;
  auto part = [&](int i) {
    return i >= 0 ? static_cast<double>(f[i]) * power_of_two(32 * i - 256) : 0.0;
  };
  const Pair lead = two_sum(part(top), part(top - 1));
  const Pair turns = fast_two_sum(lead.hi, lead.lo + (part(top - 2) + part(top - 3)));
  Pair rest = multiply(turns, kPio2);
  if (negative) rest = {-rest.hi, -rest.lo};
  return {quadrant, rest};
}

}  // namespace

QuarterTurns reduce_quarter_turns(double x) {
  return x < 0x1p20 ? reduce_near(x) : reduce_far(x);
}

}  // namespace sky::exact
