#include "render/world/sprite_pass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "render/world/shader_common.h"
#include "render/world/world_look.h"

namespace skylance_render {

namespace {

constexpr std::string_view kSpriteVertex = R"(
layout(location = 0) in vec4 a_centre_radius;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec4 a_stretch_kind;
uniform mat4 u_view_projection;
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
uniform vec3 u_camera_position;
out vec2 v_corner;
out vec4 v_colour;
out float v_kind;
out float v_distance;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  vec3 centre = a_centre_radius.xyz;
  float radius = a_centre_radius.w;
  vec3 stretch = a_stretch_kind.xyz;
  float kind = a_stretch_kind.w;
  vec3 p;
  if (kind > 1.5 && kind < 2.5) {
    // A shadow lies on the sea, stretched along its direction if it has one.
    vec3 along = length(stretch) > 0.0 ? stretch : vec3(radius, 0.0, 0.0);
    vec3 across = normalize(cross(vec3(0.0, 1.0, 0.0), along)) * radius;
    p = centre + along * corner.x + across * corner.y;
  } else if (length(stretch) > 0.0) {
    // A streak: long along its direction, as wide as its radius across the view.
    vec3 to_eye = normalize(u_camera_position - centre);
    vec3 across = cross(stretch, to_eye);
    across = length(across) > 1e-5 ? normalize(across) * radius : u_camera_up * radius;
    p = centre + (stretch + normalize(stretch) * radius) * corner.x + across * corner.y;
  } else {
    p = centre + (u_camera_right * corner.x + u_camera_up * corner.y) * radius;
  }
  v_corner = corner;
  v_colour = a_colour;
  v_kind = kind;
  v_distance = length(p - u_camera_position);
  gl_Position = u_view_projection * vec4(p, 1.0);
}
)";

constexpr std::string_view kSpriteFragment = R"(
in vec2 v_corner;
in vec4 v_colour;
in float v_kind;
in float v_distance;
out vec4 o_colour;
void main() {
  float r2 = dot(v_corner, v_corner);
  if (r2 > 1.0) discard;
  float fog = fog_amount(v_distance);
  if (v_kind < 0.5) {
    // Light added: a hot middle in a soft halo, fading into the haze.
    float a = exp(-r2 * 5.0) + 0.6 * exp(-r2 * 30.0);
    o_colour = vec4(v_colour.rgb * a * (1.0 - fog), 0.0);
  } else if (v_kind < 1.5) {
    float a = v_colour.a * (1.0 - r2) * (1.0 - r2);
    vec3 c = mix(v_colour.rgb, u_horizon, fog);
    o_colour = vec4(c * a, a);
  } else if (v_kind < 2.5) {
    float a = v_colour.a * (1.0 - r2) * (1.0 - fog);
    o_colour = vec4(0.0, 0.0, 0.0, a * a * (3.0 - 2.0 * a));
  } else {
    float a = v_colour.a * (exp(-r2 * 4.0) - 0.018) * (1.0 - fog);
    o_colour = vec4(v_colour.rgb * a, a * 0.75);
  }
}
)";

}  // namespace

SpritePass::SpritePass()
    : program_("world sprites", glsl(kSpriteVertex, false), glsl(kSpriteFragment, true)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &instances_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Packed));
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(i * sizeof(glm::vec4)));
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

SpritePass::~SpritePass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &instances_);
}

void SpritePass::draw(const WorldCamera& camera, RenderStats& stats) {
  if (sprites_.empty()) return;
  // Far to near; equal distances keep the order they were added in, so pictures repeat.
  order_.clear();
  for (size_t i = 0; i < sprites_.size(); ++i) {
    const float d = glm::length(sprites_[i].centre - camera.position) + sprites_[i].behind;
    order_.emplace_back(-d, i);
  }
  std::sort(order_.begin(), order_.end());
  packed_.clear();
  for (const auto& [key, i] : order_) {
    const Sprite& s = sprites_[i];
    const float a = s.colour.w;
    packed_.push_back({glm::vec4(s.centre, s.radius),
                       glm::vec4(glm::vec3(s.colour) * (s.kind == SpriteKind::glow ? a : 1.0f), a),
                       glm::vec4(s.stretch, static_cast<float>(s.kind))});
  }
  program_.use();
  glUniformMatrix4fv(program_.uniform("u_view_projection"), 1, GL_FALSE,
                     glm::value_ptr(camera.view_projection));
  glUniform3fv(program_.uniform("u_camera_right"), 1, glm::value_ptr(camera.right()));
  glUniform3fv(program_.uniform("u_camera_up"), 1, glm::value_ptr(camera.up()));
  glUniform3fv(program_.uniform("u_camera_position"), 1, glm::value_ptr(camera.position));
  glUniform3fv(program_.uniform("u_horizon"), 1, glm::value_ptr(look::kHorizon));
  glUniform2f(program_.uniform("u_fog"), look::kFogStart, look::kFogEnd);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(Packed)),
               packed_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(packed_.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  stats.draw_calls += 1;
  stats.triangles += static_cast<int64_t>(packed_.size()) * 2;
}

}  // namespace skylance_render
