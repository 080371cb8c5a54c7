#pragma once
// GLSL ES 3.00 shared by the world's programs: the header every stage starts with and the fog
// and sky colours, so that the sea, the models, the sprites and the sky fade into one haze.
// Uniforms it names (each program that uses a function sets them): u_camera (world position),
// u_horizon, u_zenith.

#include <string>
#include <string_view>

namespace skylance_render {

inline constexpr std::string_view kGlslHeader =
    "#version 300 es\n"
    "precision highp float;\n";

inline constexpr std::string_view kGlslAir = R"(
uniform vec3 u_camera;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
uniform vec2 u_fog;  // start, end (units)
// 0 near, 1 at the end of the fog: a gentle start that thickens towards the horizon.
float fog_amount(float distance) {
  float t = clamp((distance - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  return t * (2.0 - t);
}
// The sky's colour along a direction: the zenith above, haze at and below the horizon.
vec3 sky_colour(vec3 direction) {
  float up = clamp(direction.y, 0.0, 1.0);
  return mix(u_horizon, u_zenith, pow(up, 0.6));
}
)";

inline std::string glsl(std::string_view body, bool with_air) {
  std::string s(kGlslHeader);
  if (with_air) s += kGlslAir;
  s += body;
  return s;
}

}  // namespace skylance_render
