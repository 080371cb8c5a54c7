// The pickups, each a shape of its own so it reads before its colour does: a coin, a repair
// case with a cross, a crystal gem, a shield orb in its ring, a rack of rockets, a speed
// chevron, a fire star and boss mode's shock charge. They bob and turn over the sea.

#include <cmath>
#include <numbers>

#include "render/world/model_builder.h"
#include "render/world/model_library.h"

namespace skylance_render {

namespace {

const glm::vec4 kPickupWhite = fixed(0.95f, 0.95f, 0.92f);

// A coin lying flat: the game turns it about its z, so it flips end over end.
ModelMesh coin(glm::vec3* natural) {
  ModelBuilder b;
  b.tube({0, -0.15f, 0}, {0, 0.15f, 0}, 0.5f, 0.5f, 10, paint(1, 1, 1));
  b.tube({0, -0.19f, 0}, {0, 0.19f, 0}, 0.3f, 0.3f, 10, paint(1.0f, 0.92f, 0.55f));
  return b.finish(natural);
}

ModelMesh medkit(glm::vec3* natural) {
  ModelBuilder b;
  b.box({0, 0, 0}, {0.5f, 0.42f, 0.5f}, kPickupWhite);
  b.box({0, 0, 0}, {0.12f, 0.3f, 0.53f}, paint(1, 1, 1));
  b.box({0, 0, 0}, {0.53f, 0.3f, 0.12f}, paint(1, 1, 1));
  b.box({0, 0.44f, 0}, {0.14f, 0.04f, 0.35f}, paint(1, 1, 1));
  b.box({0, 0.44f, 0}, {0.35f, 0.04f, 0.14f}, paint(1, 1, 1));
  return b.finish(natural);
}

// A long octahedron with a glowing heart.
ModelMesh gem(glm::vec3* natural) {
  ModelBuilder b;
  const glm::vec3 top{0, 0.7f, 0}, bottom{0, -0.7f, 0};
  constexpr int kSides = 6;
  for (int i = 0; i < kSides; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSides;
    const glm::vec3 p{0.5f * std::cos(a0), 0.1f, 0.5f * std::sin(a0)};
    const glm::vec3 q{0.5f * std::cos(a1), 0.1f, 0.5f * std::sin(a1)};
    const glm::vec4 face = i % 2 ? paint(1, 1, 1) : paint(0.75f, 0.85f, 1.0f);
    b.triangle(top, p, q, {0, 0, 0}, face);
    b.triangle(bottom, p, q, {0, 0, 0}, face);
  }
  return b.finish(natural);
}

ModelMesh shield_orb(glm::vec3* natural) {
  ModelBuilder b;
  b.ellipsoid({0, 0, 0}, {0.45f, 0.45f, 0.45f}, 3, 6, paint(1, 1, 1));
  b.tube({0, -0.05f, 0}, {0, 0.05f, 0}, 0.7f, 0.7f, 10, kPickupWhite);
  b.ellipsoid({0, 0, 0}, {0.22f, 0.22f, 0.22f}, 2, 6, glow(0.7f, 0.95f, 1.0f));
  return b.finish(natural);
}

// Three rockets side by side on a rack.
ModelMesh rocket_pack(glm::vec3* natural) {
  ModelBuilder b;
  for (float x : {-0.38f, 0.0f, 0.38f}) {
    const float y = x == 0.0f ? 0.12f : -0.05f;
    b.tube({x, y, -0.7f}, {x, y, 0.45f}, 0.16f, 0.16f, 6, paint(1, 1, 1));
    b.tube({x, y, 0.45f}, {x, y, 0.8f}, 0.16f, 0.0f, 6, kPickupWhite);
  }
  b.box({0, -0.12f, -0.1f}, {0.6f, 0.06f, 0.3f}, fixed(0.25f, 0.26f, 0.3f));
  return b.finish(natural);
}

// Two chevrons pointing ahead.
ModelMesh boost_speed(glm::vec3* natural) {
  ModelBuilder b;
  for (float z : {-0.35f, 0.25f}) {
    size_t m = b.mark();
    b.plate({{0.0f, z + 0.35f}, {0.55f, z - 0.2f}, {0.55f, z - 0.45f}, {0.0f, z + 0.1f}}, 0, 0.25f,
            paint(1, 1, 1));
    b.mirror_x(m);
  }
  return b.finish(natural);
}

// A four-pointed star with a hot middle.
ModelMesh boost_fire(glm::vec3* natural) {
  ModelBuilder b;
  const glm::vec3 points[4] = {{0, 0.6f, 0}, {0.6f, 0, 0}, {0, -0.6f, 0}, {-0.6f, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 tip = points[i];
    const glm::vec3 side{-tip.y * 0.3f, tip.x * 0.3f, 0};
    for (float z : {-0.18f, 0.18f}) {
      b.triangle(tip, side, {0, 0, z}, {0, 0, 0}, paint(1, 1, 1));
      b.triangle(tip, -side, {0, 0, z}, {0, 0, 0}, paint(1, 1, 1));
    }
  }
  b.ellipsoid({0, 0, 0}, {0.2f, 0.2f, 0.2f}, 2, 6, glow(1.0f, 0.85f, 0.5f));
  return b.finish(natural);
}

// An orb with six spikes: boss mode's shock charge.
ModelMesh shock_charge(glm::vec3* natural) {
  ModelBuilder b;
  b.ellipsoid({0, 0, 0}, {0.4f, 0.4f, 0.4f}, 3, 6, paint(1, 1, 1));
  for (glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                      glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
    b.tube(d * 0.3f, d * 0.7f, 0.12f, 0.0f, 5, glow(0.75f, 0.95f, 1.0f));
  return b.finish(natural);
}

constexpr ModelEntry kPickups[] = {
    {"coin", ModelFamily::pickup, coin},
    {"medkit", ModelFamily::pickup, medkit},
    {"gem", ModelFamily::pickup, gem},
    {"shield_orb", ModelFamily::pickup, shield_orb},
    {"rocket_pack", ModelFamily::pickup, rocket_pack},
    {"boost_speed", ModelFamily::pickup, boost_speed},
    {"boost_fire", ModelFamily::pickup, boost_fire},
    {"shock_charge", ModelFamily::pickup, shock_charge},
};

}  // namespace

std::span<const ModelEntry> pickup_models() {
  return kPickups;
}

}  // namespace skylance_render
