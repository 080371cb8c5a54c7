/*
 * Fills the background with one oversized triangle at the far plane, coloured by the view
 * direction through each pixel. Because it sits at the greatest depth, it shows only where nothing
 * nearer has written depth, so it belongs after the solid geometry. It relies on depth testing
 * being on already.
 */
#include "render/world/sky_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "render/world/shader_common.h"
#include "render/world/world_look.h"

namespace skylance_render {

namespace {

// Vertex numbers 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), which covers the whole -1..1 square
// without a diagonal seam.
constexpr std::string_view kSkyVertex = R"(
out vec2 v_clip;
void main() {
  // One triangle over the whole picture, at the far plane.
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
  v_clip = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The low power spreads a wide glow and the high one makes the disc: five degrees off the sun the
// latter has fallen to about 0.03 of its peak.
constexpr std::string_view kSkyFragment = R"(
uniform mat4 u_inverse_view_projection;
uniform vec3 u_sun;
uniform vec3 u_sun_colour;
in vec2 v_clip;
out vec4 o_colour;
void main() {
  vec4 far = u_inverse_view_projection * vec4(v_clip, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - u_camera);
  vec3 colour = sky_colour(direction);
  float sun = max(dot(direction, u_sun), 0.0);
  colour += u_sun_colour * (pow(sun, 6.0) * 0.22 + pow(sun, 900.0) * 3.0);
  o_colour = vec4(colour, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass() : program_("world sky", glsl(kSkyVertex, false), glsl(kSkyFragment, true)) {
  glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() {
  glDeleteVertexArrays(1, &vao_);
}

void SkyPass::draw(const WorldCamera& camera, RenderStats& stats) {
  program_.use();
  const glm::mat4 inverse = glm::inverse(camera.view_projection);
  glUniformMatrix4fv(program_.uniform("u_inverse_view_projection"), 1, GL_FALSE,
                     glm::value_ptr(inverse));
  glUniform3fv(program_.uniform("u_camera"), 1, glm::value_ptr(camera.position));
  glUniform3fv(program_.uniform("u_horizon"), 1, glm::value_ptr(look::kHorizon));
  glUniform3fv(program_.uniform("u_zenith"), 1, glm::value_ptr(look::kZenith));
  glUniform3fv(program_.uniform("u_sun"), 1, glm::value_ptr(look::kSun));
  glUniform3fv(program_.uniform("u_sun_colour"), 1, glm::value_ptr(look::kSunColour));
  // The triangle's depth is exactly 1, so GL_LESS would reject it against a buffer cleared to 1.
  // GL_LESS and depth writes are put back after the draw for later passes.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  stats.draw_calls += 1;
  stats.triangles += 1;
}

}  // namespace skylance_render
