/*
 * Turns the world's object tree into what one picture needs: mesh instances, effect sprites, and a
 * description of the sea. A depth-first walk carries each parent's matrix and hit flash down to
 * its children, sends every shown object to the mesh or sprite pass, and notes which ones cast
 * shadows. Shadows are added only after the walk, because they lie on the sea and the sea may turn
 * up after the things above it.
 */
#include "render/world/frame_collector.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>

#include "engine/math/math.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/visual.h"
#include "engine/world/world.h"
#include "render/world/effect_sprites.h"

namespace skylance_render {

namespace {

constexpr float kFlashSeconds = 0.12f;  // a hit's flash on a hull fades over this long

// The lengths of the first three columns are the scale along each local axis, with the scale of
// the parents included.
glm::vec3 axis_lengths(const glm::mat4& m) {
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// The components a frame reads of an object, found in one pass over its list by their exact
// types (nothing derives from them), instead of a search for each.
struct Parts {
  const sky::Visual* visual = nullptr;
  const sky::Renderer* material = nullptr;
  const sky::MeshFilter* filter = nullptr;
  const sky::ParticleEffect* effect = nullptr;
};

// The first component of each type wins and later duplicates are ignored. The typeid test matches
// the exact class, so a class derived from one of these would be passed over.
Parts parts_of(const sky::Object& object) {
  Parts p;
  for (const sky::Component* c : object.components()) {
    const std::type_info& type = typeid(*c);
    if (type == typeid(sky::Visual)) {
      if (!p.visual) p.visual = static_cast<const sky::Visual*>(c);
    } else if (type == typeid(sky::Renderer)) {
      if (!p.material) p.material = static_cast<const sky::Renderer*>(c);
    } else if (type == typeid(sky::MeshFilter)) {
      if (!p.filter) p.filter = static_cast<const sky::MeshFilter*>(c);
    } else if (type == typeid(sky::ParticleEffect)) {
      if (!p.effect) p.effect = static_cast<const sky::ParticleEffect*>(c);
    }
  }
  return p;
}

// Mixing in the generation gives two handles that share an index different seeds; the arithmetic
// may wrap freely.
uint32_t seed_of(const sky::Object& object) {
  const sky::Handle h = object.ref().handle();
  return h.index * 2654435761u + h.generation * 40503u;
}

// 0..1 through a playing effect; a looping one starts again each duration.
float progress_of(const sky::ParticleEffect& effect) {
  // The floor keeps a zero duration from dividing by zero. With duration 2 and elapsed 5, the
  // remainder 1 gives 0.5.
  const float length = std::max(effect.duration, 1e-3f);
  return std::fmod(effect.elapsed(), length) / length;
}

// The sea from the textured surface: its top's height and the mapping of world points to its
// texture (local -0.5..0.5 across the surface is one repeat, times the material's scale, plus
// its offset), along the surface's two widest axes.
SeaSurface sea_of(const glm::mat4& surface, glm::vec3 lo, glm::vec3 hi, const sky::Material& mat,
                  glm::vec3 colour) {
  SeaSurface sea;
  sea.colour = colour;
  // Starts below any real height, then takes the highest of the eight transformed corners, so a
  // rotated surface still yields its top.
  sea.height = -1e30f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    sea.height = std::max(sea.height, glm::vec3(surface * glm::vec4(corner, 1.0f)).y);
  }
  const glm::vec3 extent = (hi - lo) * axis_lengths(surface);
  // The thinnest axis is the surface's thickness and the other two carry the texture. Extents of
  // 200, 1 and 300 make y the narrow one, so u follows x and v follows z.
  int narrow = 0;
  for (int a = 1; a < 3; ++a)
    if (extent[a] < extent[narrow]) narrow = a;
  const int u_axis = narrow == 0 ? 1 : 0, v_axis = narrow == 2 ? 1 : 2;
  const glm::mat4 inverse = glm::inverse(surface);
  // Builds a vector whose dot product with (world point, 1) is the texture coordinate. A row of
  // the inverse matrix gives the local coordinate; subtracting lo and dividing by the span makes
  // it 0 to 1. For lo -0.5, hi 0.5, scale 10 and offset 0, local -0.5 maps to 0 and 0.5 to 10.
  auto row = [&](int axis, float scale, float offset) {
    const float span = std::max(hi[axis] - lo[axis], 1e-6f);
    glm::vec4 r{inverse[0][axis], inverse[1][axis], inverse[2][axis], inverse[3][axis]};
    r = (r - glm::vec4(0, 0, 0, lo[axis])) * (scale / span);
    r.w += offset;
    return r;
  };
  sea.u = row(u_axis, mat.main_texture_scale.x, mat.main_texture_offset.x);
  sea.v = row(v_axis, mat.main_texture_scale.y, mat.main_texture_offset.y);
  return sea;
}

}  // namespace

FrameCollector::Frame FrameCollector::collect(const sky::World& world, const WorldCamera& camera,
                                              MeshStore& store, MeshPass& meshes,
                                              SpritePass& sprites) {
  // These pointers serve the walk below and are set afresh on each call, so the helpers may be
  // used only from within collect.
  world_ = &world;
  camera_ = &camera;
  store_ = &store;
  meshes_ = &meshes;
  sprites_ = &sprites;
  clock_ = world.time().game_clock;
  frame_ = {};
  casters_.clear();
  for (const sky::Object* root : world.roots()) visit(*root, glm::mat4(1.0f), 0.0f);
  add_shadows();
  return frame_;
}

// An inactive object hides its whole subtree, while a hidden renderer hides only the object itself
// and its children are still visited.
void FrameCollector::visit(const sky::Object& object, const glm::mat4& parent, float parent_flash) {
  if (!object.active()) return;
  const glm::mat4 m =
      parent * sky::trs(object.local_position(), object.local_rotation(), object.local_scale());
  const Parts parts = parts_of(object);
  const sky::Visual* visual = parts.visual;
  const sky::Renderer* material = parts.material;
  const sky::MeshFilter* filter = parts.filter;
  // An object without a renderer counts as shown, which lets a visual stand alone; the mesh filter
  // branch below does require one.
  const bool shown = !material || (material->enabled && material->visible);
  const bool has_visual = visual && visual->enabled;
  const bool has_filter = filter && filter->enabled;
  float flash = parent_flash;
  // Fades from 0.6 to 0 and takes the stronger of this and the parent's flash, so a hit on a hull
  // also lights its parts. At 0.06 s it is 0.3.
  if (has_visual) {
    const double since = visual->seconds_since_flash(clock_);
    if (since >= 0.0 && since < kFlashSeconds)
      flash = std::max(flash, 0.6f * (1.0f - static_cast<float>(since) / kFlashSeconds));
  }

  if (shown && material && !material->material.main_texture.empty() && (has_visual || has_filter)) {
    // The first textured surface is the sea; it is drawn by its own pass, to the horizon.
    if (!frame_.sea) {
      const sky::Material& mat = material->material;
      if (has_visual) {
        // A visual's surface is treated as a unit box scaled by its size, so the bounds are fixed
        // at half a unit each way.
        frame_.sea = sea_of(glm::scale(m, visual->size), glm::vec3(-0.5f), glm::vec3(0.5f), mat,
                            glm::vec3(visual->colour * mat.colour));
      } else {
        const sky::Mesh& mesh = filter->mesh();
        // The bounds start inside out so that the first vertex sets both. An empty mesh leaves the
        // sea unset, and a later textured surface can still become it.
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const glm::vec3& p : mesh.positions) {
          lo = glm::min(lo, p);
          hi = glm::max(hi, p);
        }
        if (!mesh.empty()) frame_.sea = sea_of(m, lo, hi, mat, glm::vec3(mat.colour));
      }
    }
  } else if (has_visual && shown) {
    glm::vec4 tint = visual->colour;
    if (material) tint *= material->material.colour;
    add_visual(object, *visual, parts.effect, m, tint, flash);
  } else if (has_filter && material && shown) {
    // Content meshes are the scenery (reefs merged into one): drawn as rock.
    const int slot = store_->mesh(filter->shared_mesh());
    if (slot != MeshStore::kNone)
      meshes_->add(slot, {m, material->material.colour, glm::vec4(flash, 1, 0, 0)},
                   material->material.colour.w < 0.99f);
  }
  // Objects with a visual get their effect from add_visual instead, so none is added twice. This
  // path does not look at the renderer, so a burst plays even where the mesh is hidden.
  if (!has_visual) {
    // An effect with nothing to say how it looks bursts like an explosion.
    if (const sky::ParticleEffect* effect = parts.effect; effect && effect->is_playing()) {
      const glm::vec3 scale = axis_lengths(m);
      add_effect(*sprites_, EffectLook::explosion,
                 {glm::vec3(m[3]),
                  glm::normalize(glm::vec3(m[2])),
                  std::max({scale.x, scale.y, scale.z, 0.5f}),
                  {1.0f, 0.62f, 0.2f, 1.0f},
                  progress_of(*effect),
                  clock_,
                  seed_of(object)});
    }
  }
  // Children receive m without the visual's size, which stretches only the object's own drawing.
  for (const auto& child : object.children())
    if (const sky::Object* c = child.get()) visit(*c, m, flash);
}

// Returns null both for an empty name, silently, and for an unknown one, which is logged once per
// name because warned_ is not cleared between frames.
const ModelEntry* FrameCollector::model_of(const sky::Visual& visual, const sky::Object& object) {
  if (visual.model.empty()) return nullptr;
  if (const ModelEntry* entry = find_model(visual.model)) return entry;
  if (warned_.insert(visual.model).second) {
    // The log is how the world reports; writing a line changes nothing the game reads.
    const_cast<sky::World&>(*world_).log().warning("Visual on '" + object.path() + "': no model '" +
                                                   visual.model + "'; drawn as its shape '" +
                                                   visual.shape + "'");
  }
  return nullptr;
}

void FrameCollector::add_visual(const sky::Object& object, const sky::Visual& visual,
                                const sky::ParticleEffect* effect, const glm::mat4& world,
                                glm::vec4 tint, float flash) {
  const ModelEntry* entry = model_of(visual, object);
  const uint32_t seed = seed_of(object);
  glm::mat4 draw = glm::scale(world, visual.size);
  // The seed shifts the phase by 0 to 6.27 radians, nearly a full turn, so neighbours don't move
  // in step. The swing is a fifth of the height: 0.4 units each way for one 2 units tall.
  if (entry && entry->family == ModelFamily::pickup) {
    // Pickups bob over the sea so they catch the eye (the game turns them itself).
    const float phase = static_cast<float>(clock_) * 2.6f + static_cast<float>(seed % 628u) * 0.01f;
    draw[3].y += 0.2f * std::sin(phase) * axis_lengths(draw).y;
  }
  // The plain shape is used only when no model entry was found. An entry without a build function
  // draws no mesh, yet still gets its effect, halo or shadow below.
  const int slot = entry ? (entry->build ? store_->model(*entry) : MeshStore::kNone)
                         : store_->shape(visual.shape);
  if (slot != MeshStore::kNone)
    meshes_->add(slot, {draw, tint, glm::vec4(flash, 0, 0, 0)}, tint.w < 0.99f);

  const glm::vec3 extent = axis_lengths(draw);
  const glm::vec3 forward = glm::normalize(glm::vec3(world[2]));
  // Position and extent come from the draw matrix, so effects and shadows follow the bobbing and
  // the visual's size.
  EffectPlace place{glm::vec3(draw[3]),
                    forward,
                    0.5f * std::max({extent.x, extent.y, extent.z}),
                    tint,
                    0.0f,
                    clock_,
                    seed};
  if (effect && effect->is_playing()) {
    place.progress = progress_of(*effect);
    add_effect(*sprites_,
               entry && entry->effect != EffectLook::none ? entry->effect : EffectLook::explosion,
               place);
  }
  if (!entry) return;
  switch (entry->family) {
    case ModelFamily::shot:
      // A shot counts as long when its z extent is over twice the wider of the other two: 0.2 by
      // 0.2 by 1 becomes a streak, while a ball gets a round halo.
      add_shot_glow(*sprites_, place, entry->halo,
                    static_cast<float>(visual.seconds_since_creation(clock_)),
                    extent.z > 2.0f * std::max(extent.x, extent.y));
      break;
    case ModelFamily::ship:
    case ModelFamily::enemy:
    case ModelFamily::pickup:
      // The footprint is half the x and z extents, so half.y holds a length along the object's
      // forward axis, not a height.
      casters_.push_back({place.position, forward, glm::vec2(extent.x, extent.z) * 0.5f});
      break;
    default:
      break;
  }
}

void FrameCollector::add_shadows() {
  if (!frame_.sea) return;
  const float sea = frame_.sea->height;
  for (const Caster& c : casters_) {
    const float height = c.position.y - sea;
    // Height is measured at the object's centre, so one floating slightly below the surface keeps
    // its shadow.
    if (height < -0.5f) continue;  // under the water
    // Higher things cast a fainter, wider shadow.
    const float alpha = 0.55f * std::clamp(1.0f - height / 30.0f, 0.3f, 1.0f);
    // At height 15 the alpha is 0.275 and the size factor 1.45. From height 21 the alpha stays at
    // 0.165 while the shadow goes on widening.
    const float soften = 1.0f + 0.03f * std::max(height, 0.0f);
    glm::vec3 along{c.forward.x, 0.0f, c.forward.z};
    const float length = glm::length(along);
    // An object pointing straight up or down has no heading on the water, so +z stands in and a
    // division by almost zero is avoided.
    along = length > 1e-3f ? along / length : glm::vec3(0, 0, 1);
    // Raised 0.05 above the sea's height so the shadow does not lie in the same plane as the
    // water.
    sprites_->add({{c.position.x, sea + 0.05f, c.position.z},
                   c.half.x * 0.9f * soften,
                   {0.0f, 0.0f, 0.0f, alpha},
                   along * c.half.y * 0.9f * soften,
                   SpriteKind::shadow});
  }
}

}  // namespace skylance_render
