/*
 * Gathers the frame's mesh copies by slot, packs them into one instance buffer and draws each
 * slot's run with one call. The order is begin(), add() for each copy, upload(), then the draw
 * methods, which rely on the byte offsets upload() worked out. Solid and see-through copies live
 * in separate batches but share the buffer, the program and the lighting; only the rim uniform and
 * the GL state differ. The sea height is sent with the other uniforms, so it has to be set before
 * drawing.
 */
#include "render/world/mesh_pass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "render/world/shader_common.h"
#include "render/world/world_look.h"

namespace skylance_render {

namespace {

// The vertex colour's alpha is a shading kind, not an opacity; opacity comes from the tint's
// alpha. The thresholds lie between the four kinds, so small rounding cannot change one: 1 is
// tinted and lit, 2/3 lit only, 1/3 tinted only, and 0 neither. The matrix columns take locations
// 3 to 6, which must match the attribute constants in gpu_mesh.cpp.
constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_tint;
layout(location = 8) in vec4 a_params;
uniform mat4 u_view_projection;
// A face's corners share their colour and every copy its tint, so all but the position are flat:
// nothing to interpolate across the face.
out vec3 v_world;
flat out vec3 v_colour;
flat out float v_lit;
flat out float v_alpha;
flat out float v_flash;
flat out float v_rock;
void main() {
  mat4 m = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = m * vec4(a_position, 1.0);
  float kind = a_colour.a;  // 1 paint, 2/3 fixed, 1/3 glowing paint, 0 glowing
  bool tinted = kind > 0.83 || (kind > 0.16 && kind < 0.5);
  v_colour = a_colour.rgb * (tinted ? a_tint.rgb : vec3(1.0));
  v_lit = kind > 0.5 ? 1.0 : 0.0;
  v_alpha = a_tint.a;
  v_flash = a_params.x;
  v_rock = a_params.y;
  v_world = world.xyz;
  gl_Position = u_view_projection * world;
}
)";

// The text uses u_camera, u_horizon and fog_amount() without declaring them, so glsl() has to
// supply them. The hit flash is mixed in after the lighting, so a flash of 1 covers paint and
// shade alike, and before the fog, so distance still fades it. Glowing parts take 60% of the fog
// and stay visible further out. At the sea's height a rock is darkened to 0.55 and then mixed 80%
// towards surf; from 0.6 above it neither applies. The rim factor is 0.35 face on, 1 edge on, and
// 0.35 + 0.65 * 0.25 = 0.51 where the dot product is 0.5.
constexpr std::string_view kMeshFragment = R"(
uniform vec3 u_sun;
uniform vec3 u_sun_colour;
uniform vec3 u_fill;
uniform float u_fill_strength;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform float u_rim;  // 1 for see-through copies: more opaque where they turn away
uniform float u_sea;  // the sea's height, where rocks are wet and the surf breaks on them
in vec3 v_world;
flat in vec3 v_colour;
flat in float v_lit;
flat in float v_alpha;
flat in float v_flash;
flat in float v_rock;
out vec4 o_colour;

float rock_hash(vec3 p) {
  p = fract(p * 0.3183099 + 0.1);
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
  // Every face is flat: its normal is the face's own, from how its world position changes
  // across the picture.
  vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
  vec3 to_camera = u_camera - v_world;
  float distance = length(to_camera);
  vec3 view = to_camera / max(distance, 1e-4);
  // Lit on the side the camera sees: thin parts (wings, fins) and meshes wound either way.
  if (dot(n, view) < 0.0) n = -n;
  vec3 colour = v_colour;
  if (v_rock > 0.5) {
    // Scenery rock: blotched in cells of a unit, dark and wet near the water, surf at its foot.
    vec3 cell = floor(v_world * 0.9);
    colour *= 0.82 + 0.28 * rock_hash(cell);
    float above = v_world.y - u_sea;
    colour *= mix(0.55, 1.0, smoothstep(0.0, 0.6, above));
    colour = mix(colour, vec3(0.9, 0.95, 0.97), (1.0 - smoothstep(0.05, 0.3, above)) * 0.8);
  }
  if (v_lit > 0.5) {
    vec3 ambient = mix(u_ground_ambient, u_sky_ambient, 0.5 + 0.5 * n.y);
    float sun = max(dot(n, u_sun), 0.0);
    float fill = max(dot(n, u_fill), 0.0) * u_fill_strength;
    float sheen = pow(max(dot(n, normalize(u_sun + view)), 0.0), 24.0) * 0.3;
    colour = colour * (ambient + u_sun_colour * sun + vec3(fill)) + u_sun_colour * sheen;
  } else {
    colour *= 1.25;  // glowing parts outshine the lit ones
  }
  colour = mix(colour, vec3(1.0, 0.93, 0.85), v_flash);
  colour = mix(colour, u_horizon, fog_amount(distance) * (v_lit > 0.5 ? 1.0 : 0.6));
  float alpha = v_alpha;
  if (u_rim > 0.5) alpha *= 0.35 + 0.65 * pow(1.0 - abs(dot(n, view)), 2.0);
  o_colour = vec4(colour, alpha);
}
)";

}  // namespace

MeshPass::MeshPass()
    : program_("world meshes", glsl(kMeshVertex, false), glsl(kMeshFragment, true)) {
  glGenBuffers(1, &instances_);
}

MeshPass::~MeshPass() {
  glDeleteBuffers(1, &instances_);
}

// The outer vectors only grow, and clear() keeps each batch's capacity, so a steady scene soon
// stops allocating here.
void MeshPass::begin(int slots) {
  const auto n = static_cast<size_t>(slots);
  if (solid_.size() < n) solid_.resize(n);
  if (see_through_.size() < n) see_through_.resize(n);
  for (auto& b : solid_) b.clear();
  for (auto& b : see_through_) b.clear();
}

// `slot` must be a real slot: MeshStore::kNone is -1 and would turn into a huge index in the cast,
// so callers have to filter it out first.
void MeshPass::add(int slot, const MeshInstance& instance, bool see_through) {
  auto& batches = see_through ? see_through_ : solid_;
  const auto i = static_cast<size_t>(slot);
  if (batches.size() <= i) batches.resize(i + 1);  // a mesh the store took in this frame
  batches[i].push_back(instance);
}

void MeshPass::upload(const WorldCamera& camera) {
  // See-through copies blend over what is behind them: far to near within each mesh.
  const glm::vec3 eye = camera.position;
  // The matrix's fourth column is the copy's position. Squared distances sort the same as
  // distances and save the roots, and the stable sort keeps equally distant copies in the order
  // they were added.
  auto far_first = [eye](const MeshInstance& a, const MeshInstance& b) {
    const glm::vec3 pa(a.model[3]), pb(b.model[3]);
    return glm::dot(pa - eye, pa - eye) > glm::dot(pb - eye, pb - eye);
  };
  for (auto& b : see_through_) std::stable_sort(b.begin(), b.end(), far_first);
  staging_.clear();
  // Appends the batches in slot order and notes where each run starts. With 96-byte records and
  // batches of 2, 0 and 3 copies the offsets are 0, 192 and 192; an empty batch shares its offset
  // with the next, which does no harm since draw() skips it.
  auto place = [this](const std::vector<std::vector<MeshInstance>>& batches,
                      std::vector<size_t>& offsets) {
    offsets.resize(batches.size());
    for (size_t i = 0; i < batches.size(); ++i) {
      offsets[i] = staging_.size() * sizeof(MeshInstance);
      staging_.insert(staging_.end(), batches[i].begin(), batches[i].end());
    }
  };
  place(solid_, solid_offsets_);
  place(see_through_, see_through_offsets_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // A fresh store each frame, so the driver never waits for the last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(MeshInstance)),
               staging_.empty() ? nullptr : staging_.data(), GL_STREAM_DRAW);
}

// glUniform calls write to the program in use, so use() comes first.
void MeshPass::set_uniforms(const WorldCamera& camera, bool rim) {
  program_.use();
  glUniformMatrix4fv(program_.uniform("u_view_projection"), 1, GL_FALSE,
                     glm::value_ptr(camera.view_projection));
  glUniform3fv(program_.uniform("u_camera"), 1, glm::value_ptr(camera.position));
  glUniform3fv(program_.uniform("u_horizon"), 1, glm::value_ptr(look::kHorizon));
  glUniform3fv(program_.uniform("u_zenith"), 1, glm::value_ptr(look::kZenith));
  glUniform2f(program_.uniform("u_fog"), look::kFogStart, look::kFogEnd);
  glUniform3fv(program_.uniform("u_sun"), 1, glm::value_ptr(look::kSun));
  glUniform3fv(program_.uniform("u_sun_colour"), 1, glm::value_ptr(look::kSunColour));
  glUniform3fv(program_.uniform("u_fill"), 1, glm::value_ptr(look::kFill));
  glUniform1f(program_.uniform("u_fill_strength"), look::kFillStrength);
  glUniform3fv(program_.uniform("u_sky_ambient"), 1, glm::value_ptr(look::kSkyAmbient));
  glUniform3fv(program_.uniform("u_ground_ambient"), 1, glm::value_ptr(look::kGroundAmbient));
  glUniform1f(program_.uniform("u_rim"), rim ? 1.0f : 0.0f);
  glUniform1f(program_.uniform("u_sea"), sea_height_);
}

void MeshPass::draw(const std::vector<std::vector<MeshInstance>>& batches,
                    const std::vector<size_t>& offsets, const MeshStore& store,
                    RenderStats& stats) {
  for (size_t slot = 0; slot < batches.size(); ++slot) {
    const int count = static_cast<int>(batches[slot].size());
    // A slot can be empty after MeshStore::release_unused() dropped its mesh, so a null mesh is
    // skipped just like a batch without copies.
    const GpuMesh* mesh =
        slot < static_cast<size_t>(store.slots()) ? store.at(static_cast<int>(slot)) : nullptr;
    if (count == 0 || !mesh) continue;
    mesh->draw(instances_, offsets[slot], count);
    stats.draw_calls += 1;
    // Widened before multiplying, so many copies of a heavy mesh cannot overflow an int. A
    // 12-triangle box drawn 5 times counts 60.
    stats.triangles += static_cast<int64_t>(mesh->triangles()) * count;
  }
}

void MeshPass::draw_solid(const MeshStore& store, const WorldCamera& camera, RenderStats& stats) {
  set_uniforms(camera, false);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // The engine's axes are left-handed: a face turned to the camera is clockwise on the screen.
  glFrontFace(GL_CW);
  // Culling has to be on before draw(), because a two-sided mesh turns it off for itself and on
  // again for the next one.
  glEnable(GL_CULL_FACE);
  draw(solid_, solid_offsets_, store, stats);
  glDisable(GL_CULL_FACE);
}

void MeshPass::draw_see_through(const MeshStore& store, const WorldCamera& camera,
                                RenderStats& stats) {
  set_uniforms(camera, true);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through copies must not write depth, or a near one would hide those drawn after it from
  // other slots, which are not sorted against it. Writes are turned back on below, since a later
  // depth clear obeys the mask too.
  glDepthMask(GL_FALSE);
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  draw(see_through_, see_through_offsets_, store, stats);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace skylance_render
