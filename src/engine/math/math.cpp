#include "engine/math/math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/compat/bit_cast.h"

namespace sky {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798;
constexpr glm::vec3 kX(1.0f, 0.0f, 0.0f), kY(0.0f, 1.0f, 0.0f), kZ(0.0f, 0.0f, 1.0f);

glm::quat identity() {
  return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// A unit rotation of `degrees` about the unit `axis`. The half-angle sine and cosine are taken in
// double so that whole turns such as 90 and 180 degrees come out as close to exact as floats allow.
glm::quat turn(double degrees, glm::vec3 axis) {
  const double half = degrees / kDegreesPerRadian * 0.5;
  const auto s = static_cast<float>(std::sin(half));
  return glm::quat(static_cast<float>(std::cos(half)), axis.x * s, axis.y * s, axis.z * s);
}

// Below this cosine of the x angle (x within about 0.00006 degrees of ±90) the y and z turns are
// treated as one: the float quaternion cannot tell them apart any better.
constexpr double kGimbalCos = 1e-6;

// Euler angles in radians (x, y, z) with q == qy * qx * qz and x in [-pi/2, pi/2]. Worked in double
// from the rotation matrix entries, so that the atan2 of two small entries near x = ±90 degrees
// still reads the float quaternion's own angles.
glm::dvec3 euler_radians(glm::quat q) {
  double x = q.x, y = q.y, z = q.z, w = q.w;
  const double n = std::sqrt(x * x + y * y + z * z + w * w);
  if (!(n > 0.0)) return {0.0, 0.0, 0.0};
  x /= n;
  y /= n;
  z /= n;
  w /= n;
  // Matrix of qy * qx * qz: row 1 column 2 is -sin x; column 2 is forward = (sin y cos x, -sin x,
  // cos y cos x); row 1 is (cos x sin z, cos x cos z, -sin x).
  const double m02 = 2.0 * (x * z + w * y);
  const double m12 = 2.0 * (y * z - w * x);
  const double m22 = 1.0 - 2.0 * (x * x + y * y);
  const double cos_x = std::sqrt(m02 * m02 + m22 * m22);
  const double ax = std::atan2(-m12, cos_x);
  if (cos_x > kGimbalCos) {
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    return {ax, std::atan2(m02, m22), std::atan2(m10, m11)};
  }
  // Forward is vertical: with z = 0, right = (cos y, 0, -sin y).
  const double m00 = 1.0 - 2.0 * (y * y + z * z);
  const double m20 = 2.0 * (x * z - w * y);
  return {ax, std::atan2(-m20, m00), 0.0};
}

float wrap_360(double radians) {
  double d = std::fmod(radians * kDegreesPerRadian, 360.0);
  if (d < 0.0) d += 360.0;
  const float f = static_cast<float>(d) + 0.0f;  // + 0 turns -0 into 0
  return f >= 360.0f ? 0.0f : f;                 // a hair below 360 rounds up to it
}

// A unit vector perpendicular to unit `v`, preferring +y so that turning about it stays level.
glm::vec3 perpendicular(glm::vec3 v) {
  glm::vec3 p = kY - v * v.y;
  if (glm::length(p) < 1e-3f) p = kX - v * v.x;
  return glm::normalize(p);
}

template <class V>
V move_towards_vector(V current, V target, float max_delta) {
  const V d = target - current;
  const float dist = glm::length(d);
  if (dist <= max_delta || dist == 0.0f) return target;
  return current + d * (max_delta / dist);
}

// Smooth 1-D noise: a hash picks a gradient in [-1, 1] at each whole x.
float gradient(int32_t i, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return static_cast<float>(h >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

}  // namespace

// --- Rotations and Euler angles --------------------------------------------------------------

glm::quat euler_degrees(glm::vec3 d) {
  return glm::normalize(turn(d.y, kY) * turn(d.x, kX) * turn(d.z, kZ));
}

glm::vec3 to_euler_degrees(glm::quat q) {
  const glm::dvec3 r = euler_radians(q);
  return {wrap_360(r.x), wrap_360(r.y), wrap_360(r.z)};
}

glm::quat angle_axis_degrees(float degrees, glm::vec3 axis) {
  const float len = glm::length(axis);
  if (!(len > 0.0f)) return identity();
  return turn(degrees, axis / len);
}

glm::quat from_to_rotation(glm::vec3 from, glm::vec3 to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (!(lf > 0.0f) || !(lt > 0.0f)) return identity();
  const glm::vec3 a = from / lf, b = to / lt;
  const float d = glm::dot(a, b);
  if (d < -0.999999f) return turn(180.0, perpendicular(a));
  // Half-way form: (1 + cos, sin × axis) normalised is the turn by the angle between a and b.
  const glm::vec3 c = glm::cross(a, b);
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

float angle_degrees(glm::quat a, glm::quat b) {
  // atan2 of the relative turn keeps small angles exact, where acos of a dot product near 1 would
  // read tenths of a degree as 0.
  const glm::quat d = glm::conjugate(a) * b;
  const float s = glm::length(glm::vec3(d.x, d.y, d.z));
  return static_cast<float>(2.0 * kDegreesPerRadian * std::atan2(s, std::abs(d.w)));
}

// --- Axes and look rotations -----------------------------------------------------------------

glm::vec3 forward(glm::quat q) {
  return q * kZ;
}
glm::vec3 up(glm::quat q) {
  return q * kY;
}
glm::vec3 right(glm::quat q) {
  return q * kX;
}

glm::quat look_rotation(glm::vec3 fwd, glm::vec3 up_hint) {
  const float lf = glm::length(fwd);
  if (!(lf > 0.0f)) return identity();
  const glm::vec3 f = fwd / lf;
  glm::vec3 r = glm::cross(up_hint, f);  // left-handed: up × forward is right
  const float lr = glm::length(r);
  if (!(lr > 1e-6f * glm::length(up_hint))) return from_to_rotation(kZ, f);
  r /= lr;
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float yaw_degrees(glm::quat q) {
  const auto y = static_cast<float>(euler_radians(q).y * kDegreesPerRadian);
  return y <= -180.0f ? y + 360.0f : y;
}

// --- Interpolation ---------------------------------------------------------------------------

float clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

float lerp_unclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
glm::vec3 lerp_unclamped(glm::vec3 a, glm::vec3 b, float t) {
  return a + (b - a) * t;
}

// t = 1 returns b itself: a + (b - a) can differ from b in the last bit, and callers that lerp by
// a factor clamped at 1 expect to land on the goal.
float lerp(float a, float b, float t) {
  return t >= 1.0f ? b : lerp_unclamped(a, b, clamp01(t));
}
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t) {
  return t >= 1.0f ? b : a + (b - a) * clamp01(t);
}
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
  return t >= 1.0f ? b : lerp_unclamped(a, b, clamp01(t));
}

glm::quat slerp_unclamped(glm::quat a, glm::quat b, float t) {
  float d = glm::dot(a, b);
  if (d < 0.0f) {
    b = -b;
    d = -d;
  }
  // Within about 3.6 degrees the arc is straight to float precision, and sin(theta) would divide
  // by almost nothing.
  if (d > 0.9995f) return glm::normalize(a + (b - a) * t);
  const float theta = std::acos(d);  // half the turn between a and b
  const float s = std::sin(theta);
  return glm::normalize(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

glm::quat slerp(glm::quat a, glm::quat b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  return slerp_unclamped(a, b, t);
}

glm::quat nlerp(glm::quat a, glm::quat b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a + (b - a) * t);
}

// --- Stepping towards a goal -----------------------------------------------------------------

float move_towards(float current, float target, float max_delta) {
  if (std::abs(target - current) <= max_delta || current == target) return target;
  return current + (target > current ? max_delta : -max_delta);
}

glm::vec2 move_towards(glm::vec2 current, glm::vec2 target, float max_delta) {
  return move_towards_vector(current, target, max_delta);
}

glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta) {
  return move_towards_vector(current, target, max_delta);
}

glm::quat rotate_towards(glm::quat from, glm::quat to, float max_degrees) {
  const float angle = angle_degrees(from, to);
  if (angle <= max_degrees || angle == 0.0f) return to;
  // The turn from `from` grows linearly with the slerp fraction; turning away stops at 180.
  const float t = std::max(max_degrees / angle, (angle - 180.0f) / angle);
  return slerp_unclamped(from, to, t);
}

glm::vec3 rotate_towards(glm::vec3 current, glm::vec3 target, float max_radians,
                         float max_magnitude) {
  const float lc = glm::length(current), lt = glm::length(target);
  if (!(lc > 0.0f) || !(lt > 0.0f)) return move_towards(current, target, max_magnitude);
  const glm::vec3 a = current / lc, b = target / lt;
  const glm::vec3 c = glm::cross(a, b);
  const float sin_angle = glm::length(c);
  const float angle = std::atan2(sin_angle, glm::dot(a, b));
  const float len = std::max(0.0f, move_towards(lc, lt, max_magnitude));
  if (angle <= max_radians) return len == lt ? target : b * len;
  const float step = std::max(max_radians, angle - glm::pi<float>());
  const glm::vec3 axis = sin_angle > 1e-6f ? c / sin_angle : perpendicular(a);
  return (glm::angleAxis(step, axis) * a) * len;
}

// --- Angles as numbers (degrees) -------------------------------------------------------------

float delta_angle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) {
    d -= 360.0f;
  } else if (d <= -180.0f) {
    d += 360.0f;
  }
  return d;
}

float move_towards_angle(float current, float target, float max_delta) {
  const float d = delta_angle(current, target);
  if (std::abs(d) <= max_delta || d == 0.0f) return target;
  return current + (d > 0.0f ? max_delta : -max_delta);
}

// --- Noise -----------------------------------------------------------------------------------

float smooth_noise(float x, float seed) {
  if (!(std::abs(x) < 8388608.0f)) return 0.0f;  // 2^23, and NaN
  const float cell = std::floor(x);
  const auto i = static_cast<int32_t>(cell);
  const float t = x - cell;
  const uint32_t s = std::bit_cast<uint32_t>(seed + 0.0f);  // -0 and 0 are one seed
  const float g0 = gradient(i, s), g1 = gradient(i + 1, s);
  const float fade = t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
  // Two opposite gradients peak at 0.5 halfway between whole x: scale that to 1.
  const float n = 2.0f * lerp_unclamped(g0 * t, g1 * (t - 1.0f), fade);
  return std::clamp(n, -1.0f, 1.0f);
}

// --- Matrices --------------------------------------------------------------------------------

glm::mat4 trs(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

}  // namespace sky
