// The two bosses: the last mission's flying wing with its four parts (core, two gun pods, the
// missile pod, each its own object so it can fall off), and boss mode's fortress Gorgon with
// its bridge. Paint is each part's colour from content.

#include "render/world/model_builder.h"
#include "render/world/model_library.h"

namespace skylance_render {

namespace {

const glm::vec4 kBossDark = fixed(0.15f, 0.15f, 0.18f);
const glm::vec4 kBossEye = glow(1.0f, 0.22f, 0.18f);
const glm::vec4 kBossExhaust = glow(1.0f, 0.5f, 0.25f);

// The flying wing the parts sit on.
ModelMesh boss_hull(glm::vec3* natural) {
  ModelBuilder b;
  b.plate(
      {{-2.0f, 3.0f}, {2.0f, 3.0f}, {6.0f, -0.5f}, {6.0f, -1.6f}, {-6.0f, -1.6f}, {-6.0f, -0.5f}},
      0, 0.7f, paint(1, 1, 1));
  b.loft({0, 0, -3.0f}, {2.2f, 0.9f}, {0, 0, 2.6f}, {1.6f, 0.7f}, paint(0.8f, 0.8f, 0.85f));
  size_t m = b.mark();
  b.fin({{-1.6f, 0.3f}, {-0.6f, 0.3f}, {-1.3f, 1.0f}, {-1.7f, 1.0f}}, 5.6f, 0.12f, kBossDark);
  for (float x : {1.2f, 3.2f}) b.tube({x, 0, -1.6f}, {x, 0, -1.9f}, 0.4f, 0.4f, 6, kBossExhaust);
  b.mirror_x(m);
  return b.finish(natural);
}

// The core: an armoured dome with a great red eye that faces the ship.
ModelMesh boss_core(glm::vec3* natural) {
  ModelBuilder b;
  b.tube({0, -1.2f, 0}, {0, 0.4f, 0}, 2.0f, 1.8f, 6, paint(1, 1, 1));
  b.ellipsoid({0, 0.4f, 0}, {1.7f, 0.8f, 1.7f}, 3, 6, paint(0.85f, 0.85f, 0.85f));
  b.ellipsoid({0, 0.0f, 1.75f}, {0.8f, 0.55f, 0.3f}, 3, 6, kBossEye);
  b.tube({0, 0, 1.6f}, {0, 0, 2.0f}, 1.0f, 0.9f, 6, kBossDark);
  return b.finish(natural);
}

// A gun pod with two barrels forward.
ModelMesh boss_gun(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0, -1.5f}, {1.3f, 0.8f}, {0, 0, 0.9f}, {1.1f, 0.65f}, paint(1, 1, 1));
  for (float x : {-0.5f, 0.5f}) {
    b.tube({x, 0, 0.8f}, {x, 0, 2.1f}, 0.22f, 0.18f, 6, kBossDark);
    b.tube({x, 0, 2.05f}, {x, 0, 2.15f}, 0.12f, 0.12f, 6, kBossEye);
  }
  return b.finish(natural);
}

// The missile pod: a box of tubes.
ModelMesh boss_pod(glm::vec3* natural) {
  ModelBuilder b;
  b.box({0, 0, 0}, {1.5f, 0.6f, 1.2f}, paint(1, 1, 1));
  for (float x : {-0.9f, -0.3f, 0.3f, 0.9f}) {
    b.tube({x, 0.1f, 0.9f}, {x, 0.1f, 1.25f}, 0.22f, 0.22f, 6, kBossDark);
    b.tube({x, 0.1f, 1.2f}, {x, 0.1f, 1.27f}, 0.14f, 0.14f, 6, kBossEye);
  }
  return b.finish(natural);
}

// Boss mode's fortress: an armoured hull with a prow, sponsons, four cannons and engines.
ModelMesh fortress(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0, -3.5f}, {7.0f, 1.3f}, {0, 0, 2.5f}, {6.0f, 1.5f}, paint(1, 1, 1));
  b.loft({0, 0, 2.5f}, {6.0f, 1.5f}, {0, -0.4f, 3.6f}, {2.5f, 0.5f}, paint(0.85f, 0.85f, 0.85f));
  b.box({0, -1.3f, -0.5f}, {5.0f, 0.25f, 2.8f}, kBossDark);
  size_t m = b.mark();
  b.loft({7.0f, -0.3f, -3.0f}, {1.0f, 0.8f}, {7.0f, -0.3f, 1.5f}, {1.0f, 0.7f}, kBossDark);
  for (float x : {2.0f, 5.0f}) b.tube({x, 0, 2.5f}, {x, 0, 5.2f}, 0.3f, 0.22f, 6, kBossDark);
  for (float x : {2.5f, 5.0f}) b.tube({x, 0, -3.5f}, {x, 0, -3.85f}, 0.7f, 0.7f, 6, kBossExhaust);
  b.mirror_x(m);
  return b.finish(natural);
}

// The fortress's bridge, its windows lit.
ModelMesh fortress_bridge(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0, -1.5f}, {2.5f, 1.25f}, {0, 0, 1.2f}, {2.0f, 1.0f}, paint(1, 1, 1));
  b.box({0, 0.6f, 1.25f}, {1.7f, 0.2f, 0.05f}, glow(1.0f, 0.85f, 0.4f));
  b.tube({1.2f, 1.2f, -0.6f}, {1.2f, 2.0f, -0.6f}, 0.08f, 0.04f, 4, kBossDark);
  return b.finish(natural);
}

constexpr ModelEntry kBosses[] = {
    {"boss_hull", ModelFamily::enemy, boss_hull},
    {"boss_core", ModelFamily::scenery, boss_core},
    {"boss_gun", ModelFamily::scenery, boss_gun},
    {"boss_pod", ModelFamily::scenery, boss_pod},
    {"fortress", ModelFamily::enemy, fortress},
    {"fortress_bridge", ModelFamily::scenery, fortress_bridge},
};

}  // namespace

std::span<const ModelEntry> boss_models() {
  return kBosses;
}

}  // namespace skylance_render
