/*
 * Draws the sea as one huge flat quad that follows the camera, with all of its detail computed in
 * the fragment shader. The vertex shader builds the corners from the vertex number, so no vertex
 * data is uploaded. The fragment shader turns each world point into texture repeats, sums waves
 * and noise into a slope, and shades water, mirrored sky, sun, foam and fog from the resulting
 * normal. draw() refreshes the uniforms on each call and leaves depth and blend state as the
 * caller set it.
 */
#include "render/world/sea_pass.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "render/world/shader_common.h"
#include "render/world/world_look.h"

namespace skylance_render {

namespace {

// Half the plane's side, units: far past the end of the fog, so its edge is never seen.
constexpr float kSeaReach = 3000.0f;

// Vertex numbers 0 to 3 give the corners (-1,-1), (1,-1), (-1,1) and (1,1), the order a triangle
// strip needs to fill the square. v_world stays in world space, so the pattern holds still while
// the quad travels with the camera.
constexpr std::string_view kSeaVertex = R"(
uniform mat4 u_view_projection;
uniform vec3 u_centre;
uniform float u_reach;
out vec3 v_world;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  v_world = vec3(u_centre.x + corner.x * u_reach, u_centre.y, u_centre.z + corner.y * u_reach);
  gl_Position = u_view_projection * vec4(v_world, 1.0);
}
)";

// The waves only tilt the normal; the surface itself stays flat. Detail fades in two ranges: at
// 130 units fine is 0.25 while calm is still about 0.81, so ripples, short waves and foam are gone
// by 260 units and the two longest waves last until 700. The fresnel term runs from 0.02 looking
// straight down to 1 at a grazing angle; with facing at 0.5 it is about 0.05, and the 0.75 factor
// keeps some water colour even at the horizon. Fog is mixed in last so that it covers foam and
// glints too.
constexpr std::string_view kSeaFragment = R"(
uniform vec4 u_u;
uniform vec4 u_v;
uniform float u_units;  // world units one texture repeat spans
uniform float u_time;
uniform vec3 u_water;
uniform vec3 u_sun;
uniform vec3 u_sun_colour;
in vec3 v_world;
out vec4 o_colour;

float hash(vec2 p) {
  p = fract(p * vec2(0.1031, 0.1030));
  p += dot(p, p.yx + 33.33);
  return fract((p.x + p.y) * p.x);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 w = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), w.x),
             mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), w.x), w.y);
}

void main() {
  vec4 w = vec4(v_world, 1.0);
  vec2 uv = vec2(dot(u_u, w), dot(u_v, w));
  vec3 to_camera = u_camera - v_world;
  float distance = length(to_camera);
  vec3 view = to_camera / distance;
  // Far water is calmer to the eye: the waves' slopes fade with distance instead of shimmering.
  float near = clamp(1.0 - distance / 260.0, 0.0, 1.0);
  float fine = near * near;
  float calm = clamp(1.0 - distance / 700.0, 0.0, 1.0);

  // Swell of five wave trains (cycles per repeat, heading, slope, speed), in texture repeats.
  vec2 slope = vec2(0.0);
  float crest = 0.0, chop = 0.0;
  const int kWaves = 5;
  vec4 waves[kWaves] = vec4[kWaves](vec4(1.0, 0.15, 0.07, 0.7), vec4(2.3, -0.55, 0.06, 1.1),
                                    vec4(4.1, 0.9, 0.05, 1.6), vec4(7.3, -1.3, 0.045, 2.3),
                                    vec4(12.7, 0.4, 0.035, 3.1));
  for (int i = 0; i < kWaves; ++i) {
    vec2 heading = vec2(sin(waves[i].y), cos(waves[i].y));
    float phase = 6.2831853 * waves[i].x * dot(heading, uv) + waves[i].w * u_time;
    float fade = i < 2 ? calm : fine;
    slope += heading * cos(phase) * waves[i].z * fade;
    crest += sin(phase) * (i < 3 ? 0.34 : 0.0);
    chop += sin(phase) * (i < 2 ? 0.0 : 0.34);
  }
  // Ripples on the swell.
  vec2 p = uv * 18.0 + vec2(0.0, u_time * 0.35);
  float n0 = noise(p), nx = noise(p + vec2(0.3, 0.0)), nz = noise(p + vec2(0.0, 0.3));
  slope += vec2(nx - n0, nz - n0) * 0.22 * fine;

  // From texture repeats to the world's x and z; the waves' slopes are in world units already.
  vec2 gx = vec2(u_u.x, u_v.x) * u_units, gz = vec2(u_u.z, u_v.z) * u_units;
  vec3 n = normalize(vec3(-dot(slope, gx), 1.0, -dot(slope, gz)));

  float facing = max(dot(n, view), 0.0);
  float fresnel = 0.02 + 0.98 * pow(1.0 - facing, 5.0);
  vec3 r = reflect(-view, n);
  vec3 mirrored = sky_colour(r);
  float sun = max(dot(n, u_sun), 0.0);
  vec3 water = u_water * (0.6 + 0.5 * sun) + vec3(0.0, 0.06, 0.07) * max(crest, 0.0) * fine;
  vec3 colour = mix(water, mirrored, fresnel * 0.75);
  float towards = max(dot(r, u_sun), 0.0);
  colour += u_sun_colour * (pow(towards, 600.0) * 2.5 + pow(towards, 60.0) * 0.08);
  // Foam in thin streaks where the short crests meet, torn by the ripples.
  float tear = noise(uv * vec2(9.0, 36.0) + vec2(u_time * 0.12, 0.0));
  float streak = noise(uv * vec2(60.0, 10.0) + vec2(0.0, u_time * 0.2));
  float foam = smoothstep(0.86, 0.97, chop * 0.6 + tear * 0.5) * smoothstep(0.35, 0.7, streak);
  colour = mix(colour, vec3(0.86, 0.92, 0.95), foam * 0.6 * fine);
  colour = mix(colour, u_horizon, fog_amount(distance));
  o_colour = vec4(colour, 1.0);
}
)";

}  // namespace

// Only the fragment stage gets the shared air code, which declares u_camera, u_horizon, u_zenith
// and u_fog and supplies sky_colour and fog_amount. A GL context must be current here and in the
// destructor.
SeaPass::SeaPass() : program_("world sea", glsl(kSeaVertex, false), glsl(kSeaFragment, true)) {
  glGenVertexArrays(1, &vao_);
}

SeaPass::~SeaPass() {
  glDeleteVertexArrays(1, &vao_);
}

void SeaPass::draw(const SeaSurface& sea, const WorldCamera& camera, double clock,
                   RenderStats& stats) {
  program_.use();
  // Only x and z follow the camera, which keeps the edges kSeaReach away on each side; y is the
  // sea's own height.
  const glm::vec3 centre{camera.position.x, sea.height, camera.position.z};
  glUniformMatrix4fv(program_.uniform("u_view_projection"), 1, GL_FALSE,
                     glm::value_ptr(camera.view_projection));
  glUniform3fv(program_.uniform("u_centre"), 1, glm::value_ptr(centre));
  glUniform1f(program_.uniform("u_reach"), kSeaReach);
  glUniform4fv(program_.uniform("u_u"), 1, glm::value_ptr(sea.u));
  glUniform4fv(program_.uniform("u_v"), 1, glm::value_ptr(sea.v));
  // How many world units one repeat spans, across the surface on average.
  const float det = std::abs(sea.u.x * sea.v.z - sea.u.z * sea.v.x);
  // The determinant is the texture area covered by one square unit of the world's xz plane, so its
  // root is repeats per unit. With u.x and v.z at 0.01 and the other terms 0, det is 0.0001 and
  // one repeat spans 100 units. The shader multiplies the axes by this, which keeps wave slopes
  // equally steep at any texture scale. A degenerate mapping falls back to 1 instead of dividing
  // by zero.
  glUniform1f(program_.uniform("u_units"), det > 1e-12f ? 1.0f / std::sqrt(det) : 1.0f);
  glUniform1f(program_.uniform("u_time"), static_cast<float>(clock));
  glUniform3fv(program_.uniform("u_water"), 1, glm::value_ptr(sea.colour));
  glUniform3fv(program_.uniform("u_sun"), 1, glm::value_ptr(look::kSun));
  glUniform3fv(program_.uniform("u_sun_colour"), 1, glm::value_ptr(look::kSunColour));
  // The shared air code reads these last four values; they must match those of the other passes,
  // or the sea would not melt into the same haze.
  glUniform3fv(program_.uniform("u_camera"), 1, glm::value_ptr(camera.position));
  glUniform3fv(program_.uniform("u_horizon"), 1, glm::value_ptr(look::kHorizon));
  glUniform3fv(program_.uniform("u_zenith"), 1, glm::value_ptr(look::kZenith));
  glUniform2f(program_.uniform("u_fog"), look::kFogStart, look::kFogEnd);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  stats.draw_calls += 1;
  stats.triangles += 2;
}

}  // namespace skylance_render
