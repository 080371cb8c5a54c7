/*
 * Collects sprites on the CPU and draws them as one blended batch of quads. A frame runs begin(),
 * then add() for each sprite, then draw(), which sorts them far to near, drops those out of view,
 * expands the rest into four corners and uploads them. draw() does not empty the list, so without
 * begin() the old sprites would be drawn again. The fragment shader picks the look from the kind
 * carried in each corner.
 */
#include "render/world/sprite_pass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "render/world/shader_common.h"
#include "render/world/world_look.h"

namespace skylance_render {

namespace {

// The colour and kind are flat because all four corners of a sprite share them; the corner
// coordinate is interpolated to give the fragment its place in the disc.
constexpr std::string_view kSpriteVertex = R"(
layout(location = 0) in vec4 a_position_kind;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_corner;
uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
out vec2 v_corner;
flat out vec4 v_colour;
flat out float v_kind;
out float v_distance;
void main() {
  v_corner = a_corner;
  v_colour = a_colour;
  v_kind = a_position_kind.w;
  v_distance = length(a_position_kind.xyz - u_camera_position);
  gl_Position = u_view_projection * vec4(a_position_kind.xyz, 1.0);
}
)";

// The thresholds lie halfway between the SpriteKind values, so the enum's numbers and these
// branches must change together. Output is premultiplied: a glow writes alpha 0 and so only adds
// light, while fire covers with 0.75 of its strength. Smoke takes on the horizon colour in fog;
// the other kinds fade out instead. Subtracting 0.018 brings fire to almost nothing at the rim,
// where exp(-4) is about 0.0183.
constexpr std::string_view kSpriteFragment = R"(
in vec2 v_corner;
flat in vec4 v_colour;
flat in float v_kind;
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

// Where a sprite's four corners lie: facing the camera, stretched along a streak's direction,
// or flat on the sea for a shadow.
void corners_of(const Sprite& s, const WorldCamera& camera, glm::vec3 (&out)[4]) {
  glm::vec3 along, across;
  const float stretch = glm::length(s.stretch);
  if (s.kind == SpriteKind::shadow) {
    along = stretch > 0.0f ? s.stretch : glm::vec3(s.radius, 0, 0);
    across = glm::normalize(glm::cross(glm::vec3(0, 1, 0), along)) * s.radius;
  } else if (stretch > 0.0f) {
    // A streak: long along its direction, as wide as its radius across the view.
    const glm::vec3 to_eye = glm::normalize(camera.position - s.centre);
    // The cross product is square to both the streak and the line of sight, so the quad shows its
    // full width. It shrinks to nothing when the streak points at the eye, hence the fallback to
    // the camera's up. The length gains one radius at each end: a stretch of 3 with radius 1
    // reaches 4 from the centre.
    across = glm::cross(s.stretch, to_eye);
    const float width = glm::length(across);
    across = width > 1e-5f ? across * (s.radius / width) : camera.up() * s.radius;
    along = s.stretch + s.stretch * (s.radius / stretch);
  } else {
    along = camera.right() * s.radius;
    across = camera.up() * s.radius;
  }
  out[0] = s.centre - along - across;
  out[1] = s.centre + along - across;
  out[2] = s.centre - along + across;
  out[3] = s.centre + along + across;
}

}  // namespace

SpritePass::SpritePass()
    : program_("world sprites", glsl(kSpriteVertex, false), glsl(kSpriteFragment, true)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  // The vertex array records these attribute pointers together with the buffer bound now, so
  // draw() can refill the same buffer without setting them again.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Corner));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Corner, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Corner, corner)));
  glBindVertexArray(0);
}

SpritePass::~SpritePass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

void SpritePass::draw(const WorldCamera& camera, RenderStats& stats) {
  if (sprites_.empty()) return;
  // Far to near; equal distances keep the order they were added in, so pictures repeat.
  order_.clear();
  for (size_t i = 0; i < sprites_.size(); ++i) {
    const float d = glm::length(sprites_[i].centre - camera.position) + sprites_[i].behind;
    // Negating the distance makes an ascending sort put the farthest first: 50 and 20 become -50
    // and -20. On a tie the pair compares the index.
    order_.emplace_back(-d, i);
  }
  std::sort(order_.begin(), order_.end());
  // Four corners a sprite, built here: on the software rasteriser a copy costs far more as an
  // instance than as four plain vertices.
  corners_.clear();
  for (const auto& [key, i] : order_) {
    const Sprite& s = sprites_[i];
    // This sphere is large enough although the quad's corners poke out of it, because the shader
    // discards everything outside the inscribed ellipse.
    if (!camera.sees(s.centre, s.radius + glm::length(s.stretch))) continue;
    const float a = s.colour.w;
    // Only a glow is multiplied by its alpha here, since its shader branch never reads alpha; the
    // other branches apply it themselves.
    const glm::vec4 colour(glm::vec3(s.colour) * (s.kind == SpriteKind::glow ? a : 1.0f), a);
    const float kind = static_cast<float>(s.kind);
    glm::vec3 at[4];
    corners_of(s, camera, at);
    constexpr glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) corners_.push_back({glm::vec4(at[k], kind), colour, kCorners[k]});
  }
  const size_t count = corners_.size() / 4;
  if (count == 0) return;
  if (count > indexed_) {
    // Two triangles a sprite, the same pattern for all: grown when a frame needs more.
    std::vector<uint32_t> indices;
    // At least doubling keeps rebuilds rare: going from 10 sprites to 11 makes room for 20.
    indexed_ = std::max(count, indexed_ * 2);
    for (uint32_t q = 0; q < indexed_; ++q)
      for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(q * 4 + k);
    // The index buffer binding is stored in the vertex array, so that must be bound first for the
    // later draw to find the indices.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
  }
  program_.use();
  glUniformMatrix4fv(program_.uniform("u_view_projection"), 1, GL_FALSE,
                     glm::value_ptr(camera.view_projection));
  glUniform3fv(program_.uniform("u_camera_position"), 1, glm::value_ptr(camera.position));
  glUniform3fv(program_.uniform("u_horizon"), 1, glm::value_ptr(look::kHorizon));
  glUniform2f(program_.uniform("u_fog"), look::kFogStart, look::kFogEnd);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(Corner)),
               corners_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  // With premultiplied output, alpha says only how much of the background is hidden, so adding and
  // covering sprites can share one sorted draw.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  stats.draw_calls += 1;
  stats.triangles += static_cast<int64_t>(count) * 2;
}

}  // namespace skylance_render
