// Shots and rockets. Bolts are glowing cores the renderer wraps in a halo of their colour (and a
// flash at the muzzle as they leave it), so they stand out from the sea; rockets are small
// finned bodies whose trail is a child effect.

#include "render/world/model_builder.h"
#include "render/world/model_library.h"

namespace skylance_render {

namespace {

// A bright lance along z: the ship's bolts and the boss's.
ModelMesh bolt(glm::vec3* natural) {
  ModelBuilder b;
  b.tube({0, 0, -0.5f}, {0, 0, 0.35f}, 0.03f, 0.12f, 4, glow_paint(1, 1, 1));
  b.tube({0, 0, 0.35f}, {0, 0, 0.55f}, 0.12f, 0.0f, 4, glow_paint(1, 1, 1));
  return b.finish(natural);
}

// A glowing ball: enemy bolts and shells.
ModelMesh orb(glm::vec3* natural) {
  ModelBuilder b;
  b.ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 4, 8, glow_paint(1, 1, 1));
  return b.finish(natural);
}

// A finned rocket with a hot tail: the ship's rockets and the hunter's missile.
ModelMesh rocket(glm::vec3* natural) {
  ModelBuilder b;
  b.tube({0, 0, -0.6f}, {0, 0, 0.4f}, 0.14f, 0.14f, 6, paint(1, 1, 1));
  b.tube({0, 0, 0.4f}, {0, 0, 0.7f}, 0.14f, 0.0f, 6, fixed(0.92f, 0.92f, 0.9f));
  b.fin({{-0.6f, 0.0f}, {-0.3f, 0.0f}, {-0.55f, 0.3f}, {-0.65f, 0.3f}}, 0, 0.03f,
        fixed(0.3f, 0.3f, 0.34f));
  b.fin({{-0.6f, 0.0f}, {-0.3f, 0.0f}, {-0.55f, -0.3f}, {-0.65f, -0.3f}}, 0, 0.03f,
        fixed(0.3f, 0.3f, 0.34f));
  b.plate({{-0.3f, -0.6f}, {0.3f, -0.6f}, {0.3f, -0.65f}, {-0.3f, -0.65f}}, 0, 0.03f,
          fixed(0.3f, 0.3f, 0.34f));
  b.tube({0, 0, -0.6f}, {0, 0, -0.7f}, 0.1f, 0.1f, 6, glow(1.0f, 0.8f, 0.45f));
  return b.finish(natural);
}

constexpr ModelEntry kShots[] = {
    {"bolt", ModelFamily::shot, bolt, EffectLook::none, 1.1f},
    {"orb", ModelFamily::shot, orb, EffectLook::none, 2.6f},
    {"rocket", ModelFamily::shot, rocket, EffectLook::none, 0.35f},
    // The hunter's missile: a rocket that glows like every enemy shot.
    {"enemy_missile", ModelFamily::shot, rocket, EffectLook::none, 1.4f},
};

}  // namespace

std::span<const ModelEntry> shot_models() {
  return kShots;
}

}  // namespace skylance_render
