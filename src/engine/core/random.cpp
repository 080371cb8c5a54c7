#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

// Sums of squares through explicit fma, so that a compiler that fuses a·b + c by itself (and one
// that does not) still accepts and rejects exactly the same points.
float length_squared(float x, float y, float z) {
  return std::fma(x, x, std::fma(y, y, z * z));
}

uint64_t split_mix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

// SplitMix64 is a bijection of its counter, so two successive outputs are never both 0 and the
// xoshiro state is never all zero (the one state it must avoid).
void Random::seed(uint64_t seed) {
  const uint64_t a = split_mix(seed);
  const uint64_t b = split_mix(seed);
  state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
            static_cast<uint32_t>(b >> 32)};
}

uint32_t Random::next_u32() {
  auto& s = state_;
  const uint32_t result = rotl(s[1] * 5u, 7) * 9u;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  // The high word of draw × span is the pick. Draws whose low word falls below 2^32 mod span
  // would make some picks one draw more likely than others; they are drawn again.
  uint64_t m = static_cast<uint64_t>(next_u32()) * span;
  if (static_cast<uint32_t>(m) < span) {
    const uint32_t reject_below = (0u - span) % span;
    while (static_cast<uint32_t>(m) < reject_below) m = static_cast<uint64_t>(next_u32()) * span;
  }
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float Random::unit_from_bits(uint32_t draw) {
  return static_cast<float>(draw >> 8) / 16777215.0f;  // 2^24 − 1: both 0 and 1 reachable
}

float Random::real_from_bits(uint32_t draw, float a, float b) {
  const float v = unit_from_bits(draw);
  // a·(1 − v) + b·v gives exactly a at v = 0 and exactly b at v = 1, where a + (b − a)·v can miss
  // b by a bit (and overflows for ends of opposite sign near the float limit). The explicit fma
  // keeps the rounding the same whether or not a compiler would fuse the sum itself; the clamp
  // keeps the last bit of rounding inside the range.
  const float low = a * (1.0f - v);
  return std::clamp(std::fma(b, v, low), std::min(a, b), std::max(a, b));
}

float Random::range(float a, float b) {
  return real_from_bits(next_u32(), a, b);
}

float Random::value() {
  return unit_from_bits(next_u32());
}

// Rejection keeps the points uniform: about 52% of cube points land in the ball.
glm::vec3 Random::inside_unit_sphere() {
  for (;;) {
    // One draw a statement: arguments of one call are evaluated in an order each compiler picks.
    // z is drawn first, the order the game's first builds took, so recorded runs still replay.
    const float z = range(-1.0f, 1.0f);
    const float y = range(-1.0f, 1.0f);
    const float x = range(-1.0f, 1.0f);
    const glm::vec3 p(x, y, z);
    if (length_squared(p.x, p.y, p.z) <= 1.0f) return p;
  }
}

// A uniform point in the ball has a uniform direction; points very near the centre are redrawn
// because their direction would be mostly rounding.
glm::vec3 Random::on_unit_sphere() {
  for (;;) {
    const glm::vec3 p = inside_unit_sphere();
    const float len2 = length_squared(p.x, p.y, p.z);
    if (len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

// A uniform point in the 4-ball, normalised, is uniform over unit quaternions and so over
// rotations. Unlike the usual trigonometric recipe it needs only exactly rounded operations.
glm::quat Random::rotation() {
  for (;;) {
    const float w = range(-1.0f, 1.0f), x = range(-1.0f, 1.0f);
    const float y = range(-1.0f, 1.0f), z = range(-1.0f, 1.0f);
    const float len2 = std::fma(w, w, length_squared(x, y, z));
    if (len2 > 1e-6f && len2 <= 1.0f) {
      const float len = std::sqrt(len2);
      return glm::quat(w / len, x / len, y / len, z / len);
    }
  }
}

}  // namespace sky
