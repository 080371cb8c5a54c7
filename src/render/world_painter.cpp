#include "render/world_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/visual.h"
#include "render/sdl_colour.h"

namespace skylance_render {

namespace {

constexpr glm::vec3 kSkyTop{0.32f, 0.55f, 0.85f};
constexpr glm::vec3 kSkyHorizon{0.75f, 0.86f, 0.95f};
const glm::vec3 kSun = glm::normalize(glm::vec3{0.35f, 1.0f, -0.45f});
constexpr float kAmbient = 0.4f;
// Far faces fade into the horizon colour between these view distances (units).
constexpr float kFogStart = 80.0f, kFogEnd = 400.0f;
// A textured triangle is cut into this many rows so its pattern and its depth order hold up.
constexpr int kTextureCuts = 10;
constexpr int kSparks = 14;

// The look of a texture: bands of swell along v with a cross ripple along u, in the material's
// colour (a white material on a water texture gets the sea's blue).
glm::vec4 texture_colour(glm::vec4 tint, glm::vec2 uv) {
  constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
  const float swell =
      0.5f + 0.5f * std::sin(kTau * uv.y * 6.0f + 1.7f * std::sin(kTau * uv.x * 3.0f));
  const float shade = 0.82f + 0.18f * swell;
  return {tint.x * shade, tint.y * shade, tint.z * shade, tint.w};
}

// Two of a mesh's own axes to lay a texture along: the flat ones of a quad, else the widest two.
void texture_axes(const sky::Mesh& mesh, int& u_axis, int& v_axis) {
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const glm::vec3 extent = hi - lo;
  int narrow = 0;
  for (int a = 1; a < 3; ++a)
    if (extent[a] < extent[narrow]) narrow = a;
  u_axis = narrow == 0 ? 1 : 0;
  v_axis = narrow == 2 ? 1 : 2;
}

}  // namespace

void WorldPainter::paint(const sky::World& world, SDL_Renderer* renderer, glm::vec2 picture) {
  faces_.clear();
  const float w = picture.x, h = picture.y;
  const SDL_Color top = to_sdl(glm::vec4(kSkyTop, 1.0f));
  const SDL_Color horizon = to_sdl(glm::vec4(kSkyHorizon, 1.0f));
  const SDL_Vertex sky[6] = {{{0, 0}, top, {}}, {{w, 0}, top, {}},     {{w, h}, horizon, {}},
                             {{0, 0}, top, {}}, {{w, h}, horizon, {}}, {{0, h}, horizon, {}}};
  SDL_RenderGeometry(renderer, nullptr, sky, 6, nullptr, 0);

  std::optional<CameraView> camera = CameraView::of(world, picture);
  if (!camera) return;
  camera_ = *camera;
  for (const sky::Object* root : world.roots()) collect(*root, world);
  // Far to near; a stable sort keeps equal depths in scene order, so pictures repeat exactly.
  std::stable_sort(faces_.begin(), faces_.end(),
                   [](const Face& a, const Face& b) { return a.depth > b.depth; });
  draw(renderer);
}

void WorldPainter::collect(const sky::Object& object, const sky::World& world) {
  if (!object.active()) return;
  const auto* visual = object.get<sky::Visual>();
  const auto* material = object.get<sky::Renderer>();
  const bool shown = !material || (material->enabled && material->visible);
  if (visual && visual->enabled && shown) {
    if (const sky::Mesh* mesh = shapes_.find(visual->shape)) {
      const glm::mat4 m = glm::scale(sky::local_to_world(object), visual->size);
      const bool textured = material && !material->material.main_texture.empty();
      glm::vec4 colour = visual->colour;
      if (material) colour *= material->material.colour;
      add_mesh(*mesh, m, colour, textured,
               textured ? material->material.main_texture_offset : glm::vec2(0.0f),
               textured ? material->material.main_texture_scale : glm::vec2(1.0f));
    }
  } else if (const auto* filter = object.get<sky::MeshFilter>();
             filter && filter->enabled && material && shown) {
    const sky::Material& mat = material->material;
    add_mesh(filter->mesh(), sky::local_to_world(object), mat.colour, !mat.main_texture.empty(),
             mat.main_texture_offset, mat.main_texture_scale);
  }
  if (const auto* effect = object.get<sky::ParticleEffect>(); effect && effect->is_playing()) {
    const float length = std::max(effect->duration, 1e-3f);
    const float progress = std::fmod(effect->elapsed(), length) / length;
    add_burst(object, progress, visual ? visual->colour : glm::vec4(1.0f, 0.62f, 0.2f, 1.0f));
  }
  for (const auto& child : object.children())
    if (const sky::Object* c = child.get()) collect(*c, world);
}

void WorldPainter::add_mesh(const sky::Mesh& mesh, const glm::mat4& to_world, glm::vec4 colour,
                            bool textured, glm::vec2 uv_offset, glm::vec2 uv_scale) {
  int u_axis = 0, v_axis = 1;
  if (textured) texture_axes(mesh, u_axis, v_axis);
  auto world_of = [&](glm::vec3 p) { return glm::vec3(to_world * glm::vec4(p, 1.0f)); };
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 local[3] = {mesh.positions[mesh.indices[i]],
                                mesh.positions[mesh.indices[i + 1]],
                                mesh.positions[mesh.indices[i + 2]]};
    if (!textured) {
      const glm::vec3 corners[3] = {world_of(local[0]), world_of(local[1]), world_of(local[2])};
      add_face(corners, colour);
      continue;
    }
    // Rows of small triangles across the face, each coloured by the pattern at its centre.
    auto at = [&](int a, int b) {  // barycentric grid point: a steps towards 1, b towards 2
      const float fa = static_cast<float>(a) / kTextureCuts,
                  fb = static_cast<float>(b) / kTextureCuts;
      return local[0] + (local[1] - local[0]) * fa + (local[2] - local[0]) * fb;
    };
    auto add_cell = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
      const glm::vec3 c = (p0 + p1 + p2) / 3.0f;
      // Local -0.5..0.5 across the mesh is one texture repeat; the offset slides the pattern.
      const glm::vec2 uv = (glm::vec2(c[u_axis], c[v_axis]) + 0.5f) * uv_scale + uv_offset;
      const glm::vec3 corners[3] = {world_of(p0), world_of(p1), world_of(p2)};
      add_face(corners, texture_colour(colour, uv));
    };
    for (int a = 0; a < kTextureCuts; ++a)
      for (int b = 0; a + b < kTextureCuts; ++b) {
        add_cell(at(a, b), at(a + 1, b), at(a, b + 1));
        if (a + b + 2 <= kTextureCuts) add_cell(at(a + 1, b), at(a + 1, b + 1), at(a, b + 1));
      }
  }
}

void WorldPainter::add_face(const glm::vec3 (&world)[3], glm::vec4 colour) {
  // Flat shading, lit on whichever side faces the camera (shapes are painted, not culled).
  glm::vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
  const float length = glm::length(normal);
  if (length < 1e-12f) return;
  normal /= length;
  const glm::vec3 centre = (world[0] + world[1] + world[2]) / 3.0f;
  if (glm::dot(normal, camera_.position - centre) < 0.0f) normal = -normal;
  const float light = kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(normal, kSun));

  // Keep the part inside the view: clipped by the near plane and by the picture's edges (a
  // little outside them), so no corner lands at the huge coordinates a point beside the camera
  // would project to.
  std::vector<glm::vec3>& poly = clip_a_;
  poly.assign({camera_.to_view(world[0]), camera_.to_view(world[1]), camera_.to_view(world[2])});
  const float f = std::tan(glm::radians(camera_.vertical_fov_degrees) * 0.5f) * 1.1f;
  const float aspect = camera_.picture.x / camera_.picture.y;
  // Each plane keeps the points p with dot(plane, p) + offset >= 0.
  const glm::vec4 planes[5] = {{0, 0, 1, -camera_.near},
                               {1, 0, f * aspect, 0},
                               {-1, 0, f * aspect, 0},
                               {0, 1, f, 0},
                               {0, -1, f, 0}};
  for (const glm::vec4& plane : planes) {
    std::vector<glm::vec3>& out = clip_b_;
    out.clear();
    for (size_t k = 0; k < poly.size(); ++k) {
      const glm::vec3& a = poly[k];
      const glm::vec3& b = poly[(k + 1) % poly.size()];
      const float da = glm::dot(glm::vec3(plane), a) + plane.w;
      const float db = glm::dot(glm::vec3(plane), b) + plane.w;
      if (da >= 0.0f) out.push_back(a);
      if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    std::swap(clip_a_, clip_b_);
    if (poly.size() < 3) return;
  }
  const float depth = glm::length(centre - camera_.position);
  const float fog = std::clamp((depth - kFogStart) / (kFogEnd - kFogStart), 0.0f, 1.0f);
  const glm::vec3 lit = glm::mix(glm::vec3(colour) * light, kSkyHorizon, fog);
  const SDL_Color c = to_sdl(glm::vec4(lit, colour.w));
  // A face sorts by its centre, unless it is long compared with its distance (a stretch of sea
  // running from under the camera to the horizon): that one sorts by its far end, or it would be
  // painted over everything standing on it.
  float near_z = poly[0].z, far_z = poly[0].z;
  for (const glm::vec3& p : poly) {
    near_z = std::min(near_z, p.z);
    far_z = std::max(far_z, p.z);
  }
  const float z = far_z - near_z > 0.5f * near_z ? far_z : camera_.to_view(centre).z;
  for (size_t k = 1; k + 1 < poly.size(); ++k)
    faces_.push_back({{poly[0], poly[k], poly[k + 1]}, c, z});
}

void WorldPainter::add_burst(const sky::Object& object, float progress, glm::vec4 colour) {
  // Sparks fly out along fixed directions spread over a sphere and fade as the effect ends.
  const glm::vec3 origin = object.position();
  const glm::vec3 scale = object.lossy_scale();
  const float reach = (0.4f + 2.6f * progress) * std::max({scale.x, scale.y, scale.z, 0.5f});
  const float spark = 0.4f * std::max({scale.x, scale.y, scale.z, 0.5f});
  const glm::vec3 right = camera_.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = camera_.rotation * glm::vec3(0, 1, 0);
  const glm::vec4 fading{glm::mix(glm::vec3(1.0f, 0.95f, 0.6f), glm::vec3(colour), progress),
                         colour.w * (1.0f - progress * progress)};
  for (int i = 0; i < kSparks; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / kSparks;
    const float polar = std::acos(1.0f - 2.0f * t);
    const float az = static_cast<float>(i) * 2.39996323f;  // the golden angle, radians
    const glm::vec3 dir{std::sin(polar) * std::cos(az), std::cos(polar),
                        std::sin(polar) * std::sin(az)};
    const glm::vec3 c = origin + dir * reach;
    const glm::vec3 corners[3] = {c + up * spark, c - right * spark - up * spark * 0.5f,
                                  c + right * spark - up * spark * 0.5f};
    add_face(corners, fading);
  }
}

void WorldPainter::draw(SDL_Renderer* renderer) {
  vertices_.clear();
  vertices_.reserve(faces_.size() * 3);
  for (const Face& f : faces_)
    for (const glm::vec3& v : f.view) {
      const glm::vec2 p = camera_.to_picture(v);
      vertices_.push_back({{p.x, p.y}, f.colour, {0.0f, 0.0f}});
    }
  if (!vertices_.empty())
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

}  // namespace skylance_render
