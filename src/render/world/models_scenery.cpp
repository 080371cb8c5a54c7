// Scenery and effects: rocks that drift at the ship in survival, the wreck a boss part leaves,
// and the effect looks that have no mesh of their own (what a playing ParticleEffect shows).

#include "render/world/model_builder.h"
#include "render/world/model_library.h"

namespace skylance_render {

namespace {

// A lumpy boulder: a coarse ball with knobs, faces of two greys.
ModelMesh rock(glm::vec3* natural) {
  ModelBuilder b;
  b.ellipsoid({0, 0, 0}, {1.3f, 1.1f, 1.2f}, 3, 6, paint(1, 1, 1));
  b.ellipsoid({0.6f, 0.45f, 0.3f}, {0.7f, 0.6f, 0.7f}, 2, 5, paint(0.85f, 0.85f, 0.85f));
  b.ellipsoid({-0.55f, -0.3f, -0.45f}, {0.75f, 0.7f, 0.65f}, 2, 5, paint(0.75f, 0.75f, 0.75f));
  b.ellipsoid({-0.2f, 0.5f, 0.6f}, {0.5f, 0.45f, 0.55f}, 2, 5, paint(0.9f, 0.9f, 0.9f));
  return b.finish(natural);
}

// Charred plates and a torn spar: what a destroyed boss part leaves; it smokes.
ModelMesh wreck(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, -0.3f, -1.2f}, {1.3f, 0.3f}, {0, -0.2f, 1.2f}, {1.1f, 0.3f}, paint(1, 1, 1));
  b.box({0.4f, 0.2f, 0.2f}, {0.5f, 0.3f, 0.6f}, fixed(0.1f, 0.1f, 0.1f));
  b.tube({-0.6f, 0.0f, -0.4f}, {-0.9f, 0.6f, 0.9f}, 0.12f, 0.08f, 5, fixed(0.3f, 0.28f, 0.25f));
  b.ellipsoid({0.2f, 0.1f, -0.5f}, {0.3f, 0.15f, 0.3f}, 2, 5, glow(1.0f, 0.45f, 0.15f));
  return b.finish(natural);
}

constexpr ModelEntry kScenery[] = {
    {"rock", ModelFamily::enemy, rock},
    {"wreck", ModelFamily::scenery, wreck, EffectLook::smoke},
    {"explosion", ModelFamily::effect, nullptr, EffectLook::explosion},
    {"sparks", ModelFamily::effect, nullptr, EffectLook::sparks},
    {"sparkle", ModelFamily::effect, nullptr, EffectLook::sparkle},
    {"trail", ModelFamily::effect, nullptr, EffectLook::trail},
    {"boost_trail", ModelFamily::effect, nullptr, EffectLook::boost_trail},
    {"glow", ModelFamily::effect, nullptr, EffectLook::glow},
};

}  // namespace

std::span<const ModelEntry> scenery_models() {
  return kScenery;
}

}  // namespace skylance_render
