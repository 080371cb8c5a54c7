#pragma once
// The world's one seeded random generator.
//
// The stream is xoshiro128** seeded through SplitMix64, written out here rather than taken from
// <random>, whose distributions differ between standard libraries: one seed gives the same run on
// every platform and compiler. Past the 32-bit draws only exactly rounded float operations
// (+, −, ×, ÷, fused multiply-add, square root) are used, so the reals are the same everywhere too.

#include <array>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sky {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { this->seed(seed); }

  // Restarts the stream: the same seed gives the same sequence of draws. Every seed, 0 included,
  // is valid.
  void seed(uint64_t seed);

  // The next 32 raw bits.
  uint32_t next_u32();

  // An integer in [a, b): never b. When b <= a there is nothing to draw from and a is returned
  // without using the stream. Unbiased for every span (Lemire's multiply-and-reject).
  int range(int a, int b);

  // A real in [a, b] where both a and b can come out; a > b is allowed and gives a value in
  // [b, a]. One draw, mapped by real_from_bits.
  float range(float a, float b);

  // A real in [0, 1], both ends included. One draw, mapped by unit_from_bits.
  float value();

  // A point uniformly distributed in the ball of radius 1 (length <= 1).
  glm::vec3 inside_unit_sphere();
  // A direction uniformly distributed over the sphere (length 1).
  glm::vec3 on_unit_sphere();
  // A rotation uniformly distributed over all rotations (unit quaternion).
  glm::quat rotation();

  // The mappings value() and range(float, float) apply to one 32-bit draw, public so that their
  // ends can be checked: the top 24 bits become k / (2^24 − 1), so a draw of 0 gives exactly 0 and
  // a draw of 0xFFFFFFFF exactly 1; real_from_bits then gives exactly a and exactly b.
  static float unit_from_bits(uint32_t draw);
  static float real_from_bits(uint32_t draw, float a, float b);

 private:
  std::array<uint32_t, 4> state_{};
};

}  // namespace sky
