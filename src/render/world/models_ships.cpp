// The player's ships as the hangar shows them and as they fly, and the wingman. Paint (the
// Visual's colour) is the fuselage; wings, glass and engines keep their own colours. Noses
// point along +z, the guns of each ship's template sit on its wings or nose.

#include "render/world/model_builder.h"
#include "render/world/model_library.h"

namespace skylance_render {

namespace {

const glm::vec4 kShipGlass = fixed(0.12f, 0.22f, 0.36f);
const glm::vec4 kShipDark = fixed(0.18f, 0.19f, 0.22f);
const glm::vec4 kShipFlame = glow(1.0f, 0.62f, 0.25f);

// A nozzle at the tail with its flame.
void ship_engine(ModelBuilder& b, glm::vec3 at, float radius) {
  b.tube(at, at + glm::vec3(0, 0, -0.22f), radius, radius * 0.85f, 6, kShipDark);
  b.tube(at + glm::vec3(0, 0, -0.2f), at + glm::vec3(0, 0, -0.26f), radius * 0.7f, radius * 0.7f, 6,
         kShipFlame);
}

// Catalogue ship 0: a straight-winged interceptor, blue with white wings.
ModelMesh falcon(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0, -1.5f}, {0.3f, 0.25f}, {0, 0.02f, 1.0f}, {0.36f, 0.3f}, paint(1, 1, 1));
  b.loft({0, 0.02f, 1.0f}, {0.36f, 0.3f}, {0, -0.04f, 1.95f}, {0.06f, 0.05f}, paint(1, 1, 1));
  b.ellipsoid({0, 0.3f, 0.45f}, {0.24f, 0.2f, 0.6f}, 3, 6, kShipGlass);
  const glm::vec4 wing = fixed(0.92f, 0.94f, 0.97f);
  size_t m = b.mark();
  b.plate({{0.3f, 0.55f}, {1.6f, -0.45f}, {1.6f, -0.85f}, {0.3f, -0.95f}}, -0.06f, 0.1f, wing);
  b.plate({{1.35f, -0.45f}, {1.62f, -0.45f}, {1.62f, -0.9f}, {1.35f, -0.9f}}, -0.06f, 0.12f,
          paint(1, 1, 1));
  b.plate({{0.25f, -1.05f}, {0.85f, -1.35f}, {0.85f, -1.55f}, {0.25f, -1.5f}}, 0.05f, 0.07f, wing);
  b.mirror_x(m);
  b.fin({{-1.5f, 0.2f}, {-0.85f, 0.2f}, {-1.35f, 0.85f}, {-1.6f, 0.85f}}, 0, 0.08f, paint(1, 1, 1));
  ship_engine(b, {0, 0, -1.5f}, 0.22f);
  return b.finish(natural);
}

// Catalogue ship 1: a broad fighter with guns at its wing tips and twin fins, yellow and black.
ModelMesh hornet(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0, -1.3f}, {0.42f, 0.28f}, {0, 0, 0.8f}, {0.4f, 0.32f}, paint(1, 1, 1));
  b.loft({0, 0, 0.8f}, {0.4f, 0.32f}, {0, -0.05f, 1.7f}, {0.08f, 0.06f}, paint(1, 1, 1));
  b.ellipsoid({0, 0.32f, 0.35f}, {0.26f, 0.2f, 0.55f}, 3, 6, kShipGlass);
  const glm::vec4 wing = fixed(0.14f, 0.14f, 0.16f);
  size_t m = b.mark();
  b.plate({{0.35f, 0.5f}, {1.75f, 0.0f}, {1.75f, -0.55f}, {0.35f, -0.9f}}, -0.05f, 0.1f, wing);
  b.tube({1.8f, -0.05f, -0.6f}, {1.8f, -0.05f, 0.55f}, 0.1f, 0.07f, 6, paint(1, 1, 1));
  b.plate({{0.3f, -0.95f}, {0.95f, -1.15f}, {0.95f, -1.4f}, {0.3f, -1.35f}}, 0.0f, 0.07f, wing);
  b.fin({{-1.35f, 0.2f}, {-0.8f, 0.2f}, {-1.2f, 0.75f}, {-1.45f, 0.75f}}, 0.32f, 0.07f, wing);
  b.mirror_x(m);
  ship_engine(b, {-0.2f, 0, -1.3f}, 0.17f);
  ship_engine(b, {0.2f, 0, -1.3f}, 0.17f);
  return b.finish(natural);
}

// Catalogue ship 2: a long-nosed delta with canards and a third gun in the nose, purple and red.
ModelMesh raven(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0, -1.7f}, {0.36f, 0.26f}, {0, 0.03f, 0.9f}, {0.34f, 0.3f}, paint(1, 1, 1));
  b.loft({0, 0.03f, 0.9f}, {0.34f, 0.3f}, {0, -0.02f, 2.1f}, {0.05f, 0.05f}, paint(1, 1, 1));
  b.ellipsoid({0, 0.31f, 0.55f}, {0.22f, 0.19f, 0.6f}, 3, 6, kShipGlass);
  const glm::vec4 wing = fixed(0.8f, 0.15f, 0.2f);
  size_t m = b.mark();
  b.plate({{0.3f, 0.4f}, {2.0f, -1.2f}, {2.0f, -1.45f}, {0.3f, -1.6f}}, -0.06f, 0.1f, wing);
  b.plate({{0.3f, 1.35f}, {0.8f, 1.0f}, {0.8f, 0.85f}, {0.3f, 0.95f}}, 0.0f, 0.06f, wing);
  b.mirror_x(m);
  b.fin({{-1.65f, 0.2f}, {-0.9f, 0.2f}, {-1.45f, 0.95f}, {-1.75f, 0.95f}}, 0, 0.08f, wing);
  ship_engine(b, {0, 0, -1.7f}, 0.25f);
  return b.finish(natural);
}

// The friendly drone that flies beside the ship in the last missions.
ModelMesh wingman(glm::vec3* natural) {
  ModelBuilder b;
  b.ellipsoid({0, 0, 0}, {0.45f, 0.28f, 0.75f}, 3, 6, paint(1, 1, 1));
  size_t m = b.mark();
  b.plate({{0.3f, 0.2f}, {0.95f, -0.2f}, {0.95f, -0.45f}, {0.3f, -0.4f}}, 0, 0.06f,
          fixed(0.9f, 0.92f, 0.96f));
  b.mirror_x(m);
  b.ellipsoid({0, 0.05f, 0.55f}, {0.12f, 0.1f, 0.12f}, 2, 6, glow(0.5f, 1.0f, 0.7f));
  ship_engine(b, {0, 0, -0.7f}, 0.14f);
  return b.finish(natural);
}

constexpr ModelEntry kShips[] = {
    {"falcon", ModelFamily::ship, falcon},
    {"hornet", ModelFamily::ship, hornet},
    {"raven", ModelFamily::ship, raven},
    {"wingman", ModelFamily::ship, wingman},
};

}  // namespace

std::span<const ModelEntry> ship_models() {
  return kShips;
}

}  // namespace skylance_render
