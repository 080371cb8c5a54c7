// Every enemy kind's model, each its own silhouette so a player tells them apart at a glance:
// round scouts, spiked chasers, four-rotor path drones, delta strike jets, twin-boom hunters,
// helicopters, the armoured sentinel orb, hover tanks, sea turrets and the two bosses. Paint is
// the kind's colour from content; eyes and engines glow red so enemies read against the sea.

#include "render/world/model_builder.h"
#include "render/world/model_library.h"

namespace skylance_render {

namespace {

const glm::vec4 kEnemyDark = fixed(0.16f, 0.16f, 0.19f);
const glm::vec4 kEnemyMetal = fixed(0.45f, 0.47f, 0.52f);
const glm::vec4 kEnemyGlass = fixed(0.1f, 0.16f, 0.22f);
const glm::vec4 kEnemyEye = glow(1.0f, 0.2f, 0.15f);

// Drone type 1: a saucer with a dark rim and one red eye ahead.
ModelMesh drone_scout(glm::vec3* natural) {
  ModelBuilder b;
  b.ellipsoid({0, 0.05f, 0}, {1.1f, 0.32f, 1.1f}, 3, 6, paint(1, 1, 1));
  b.tube({0, -0.12f, 0}, {0, 0.02f, 0}, 1.3f, 1.3f, 8, kEnemyDark);
  b.ellipsoid({0, 0.3f, 0}, {0.45f, 0.25f, 0.45f}, 3, 6, kEnemyMetal);
  b.ellipsoid({0, 0.0f, 1.2f}, {0.2f, 0.14f, 0.14f}, 2, 6, kEnemyEye);
  b.ellipsoid({0, -0.3f, 0}, {0.5f, 0.12f, 0.5f}, 2, 6, kEnemyDark);
  return b.finish(natural);
}

// Drone type 2, the chaser: an arrowhead body with two forward spikes.
ModelMesh drone_chaser(glm::vec3* natural) {
  ModelBuilder b;
  b.plate({{0, 1.3f}, {1.3f, -0.6f}, {0.6f, -1.1f}, {-0.6f, -1.1f}, {-1.3f, -0.6f}}, 0, 0.35f,
          paint(1, 1, 1));
  b.loft({0, 0.1f, -0.9f}, {0.45f, 0.3f}, {0, 0.1f, 0.6f}, {0.2f, 0.2f}, kEnemyDark);
  size_t m = b.mark();
  b.tube({0.75f, 0, 0.0f}, {0.55f, 0, 1.35f}, 0.14f, 0.0f, 6, kEnemyMetal);
  b.mirror_x(m);
  b.ellipsoid({0, 0.2f, 0.7f}, {0.18f, 0.12f, 0.16f}, 2, 6, kEnemyEye);
  b.tube({0, 0.1f, -1.0f}, {0, 0.1f, -1.15f}, 0.22f, 0.22f, 6, glow(1.0f, 0.55f, 0.2f));
  return b.finish(natural);
}

// Drone type 3: a four-rotor drone on a cross of arms.
ModelMesh drone_path(glm::vec3* natural) {
  ModelBuilder b;
  b.box({0, 0, 0}, {0.42f, 0.18f, 0.55f}, paint(1, 1, 1));
  b.box({0, 0, 0}, {1.05f, 0.06f, 0.08f}, kEnemyDark);
  b.box({0, 0, 0}, {0.08f, 0.06f, 1.05f}, kEnemyDark);
  for (glm::vec3 at : {glm::vec3(1.05f, 0.1f, 0), glm::vec3(-1.05f, 0.1f, 0),
                       glm::vec3(0, 0.1f, 1.05f), glm::vec3(0, 0.1f, -1.05f)}) {
    b.tube(at, at + glm::vec3(0, 0.06f, 0), 0.42f, 0.42f, 6, fixed(0.3f, 0.32f, 0.36f));
    b.tube(at - glm::vec3(0, 0.18f, 0), at, 0.09f, 0.09f, 5, paint(1, 1, 1));
  }
  b.ellipsoid({0, 0, 0.58f}, {0.16f, 0.1f, 0.08f}, 2, 6, kEnemyEye);
  return b.finish(natural);
}

// Airjet type 1: a delta-winged strike jet with two wing guns.
ModelMesh jet_strike(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0, -1.3f}, {0.28f, 0.22f}, {0, 0, 0.8f}, {0.24f, 0.22f}, paint(1, 1, 1));
  b.loft({0, 0, 0.8f}, {0.24f, 0.22f}, {0, -0.03f, 1.6f}, {0.04f, 0.04f}, paint(1, 1, 1));
  b.ellipsoid({0, 0.22f, 0.45f}, {0.17f, 0.14f, 0.45f}, 2, 6, kEnemyGlass);
  size_t m = b.mark();
  b.plate({{0.25f, 0.7f}, {1.55f, -0.9f}, {1.55f, -1.15f}, {0.25f, -1.2f}}, -0.04f, 0.08f,
          paint(0.85f, 0.85f, 0.85f));
  b.plate({{1.2f, -0.75f}, {1.58f, -1.0f}, {1.58f, -1.18f}, {1.2f, -1.18f}}, -0.04f, 0.1f,
          fixed(0.85f, 0.15f, 0.15f));
  b.fin({{-1.25f, 0.15f}, {-0.75f, 0.15f}, {-1.15f, 0.65f}, {-1.35f, 0.65f}}, 0.22f, 0.06f,
        paint(1, 1, 1));
  b.mirror_x(m);
  b.tube({0, 0, -1.3f}, {0, 0, -1.45f}, 0.18f, 0.18f, 6, glow(1.0f, 0.45f, 0.2f));
  return b.finish(natural);
}

// Airjet type 2, the hunter: twin booms, a forward gondola, missiles under its wing.
ModelMesh jet_hunter(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0, -0.5f}, {0.3f, 0.25f}, {0, 0, 1.5f}, {0.1f, 0.1f}, paint(1, 1, 1));
  b.ellipsoid({0, 0.22f, 0.6f}, {0.18f, 0.14f, 0.4f}, 2, 6, kEnemyGlass);
  b.plate({{-1.7f, 0.3f}, {1.7f, 0.3f}, {1.5f, -0.3f}, {-1.5f, -0.3f}}, 0, 0.1f, paint(1, 1, 1));
  size_t m = b.mark();
  b.tube({0.9f, 0, 0.6f}, {0.9f, 0, -1.5f}, 0.16f, 0.12f, 6, kEnemyDark);
  b.fin({{-1.5f, 0.05f}, {-1.1f, 0.05f}, {-1.35f, 0.6f}, {-1.55f, 0.6f}}, 0.9f, 0.06f,
        paint(1, 1, 1));
  b.tube({0.45f, -0.18f, 0.5f}, {0.45f, -0.18f, -0.3f}, 0.07f, 0.07f, 5, fixed(0.9f, 0.9f, 0.85f));
  b.mirror_x(m);
  b.plate({{-1.0f, -1.35f}, {1.0f, -1.35f}, {1.0f, -1.55f}, {-1.0f, -1.55f}}, 0.05f, 0.06f,
          paint(1, 1, 1));
  b.tube({0, 0, -0.5f}, {0, 0, -0.65f}, 0.2f, 0.2f, 6, glow(1.0f, 0.4f, 0.2f));
  return b.finish(natural);
}

// A helicopter body with its tail, skids and glass; the rotor is its own turning child.
ModelMesh helicopter(glm::vec3* natural) {
  ModelBuilder b;
  b.ellipsoid({0, 0, 0.4f}, {0.8f, 0.7f, 1.3f}, 4, 6, paint(1, 1, 1));
  b.ellipsoid({0, 0.1f, 1.2f}, {0.55f, 0.45f, 0.5f}, 3, 6, kEnemyGlass);
  b.loft({0, 0.15f, -0.7f}, {0.25f, 0.25f}, {0, 0.35f, -2.6f}, {0.08f, 0.1f}, paint(1, 1, 1));
  b.fin({{-2.7f, 0.3f}, {-2.3f, 0.3f}, {-2.5f, 1.1f}, {-2.75f, 1.1f}}, 0, 0.07f, paint(1, 1, 1));
  b.plate({{-0.6f, -2.2f}, {0.6f, -2.2f}, {0.6f, -2.45f}, {-0.6f, -2.45f}}, 0.35f, 0.05f,
          kEnemyDark);
  size_t m = b.mark();
  b.box({0.6f, -0.85f, 0.4f}, {0.05f, 0.05f, 1.1f}, kEnemyDark);
  b.box({0.45f, -0.65f, 0.9f}, {0.04f, 0.2f, 0.04f}, kEnemyDark);
  b.box({0.45f, -0.65f, -0.1f}, {0.04f, 0.2f, 0.04f}, kEnemyDark);
  b.mirror_x(m);
  b.tube({0, 0.65f, 0.3f}, {0, 0.9f, 0.3f}, 0.2f, 0.12f, 6, kEnemyDark);
  b.ellipsoid({0, -0.45f, 1.45f}, {0.14f, 0.1f, 0.1f}, 2, 6, kEnemyEye);
  return b.finish(natural);
}

// Two crossed blades round a hub, in the x-y plane: the helicopters' rotor, which turns about
// its own z (laid flat by its object's rotation).
ModelMesh rotor(glm::vec3* natural) {
  ModelBuilder b;
  b.box({0, 0, 0}, {2.5f, 0.14f, 0.04f}, fixed(0.14f, 0.14f, 0.16f));
  b.box({0, 0, 0}, {0.14f, 2.5f, 0.04f}, fixed(0.14f, 0.14f, 0.16f));
  b.tube({0, 0, -0.08f}, {0, 0, 0.08f}, 0.22f, 0.22f, 6, kEnemyMetal);
  return b.finish(natural);
}

// The sentinel: an armoured orb with a glowing eye and two cannons.
ModelMesh sentinel(glm::vec3* natural) {
  ModelBuilder b;
  b.ellipsoid({0, 0, 0}, {1.2f, 0.85f, 1.2f}, 4, 6, paint(1, 1, 1));
  b.tube({0, -0.12f, 0}, {0, 0.12f, 0}, 1.45f, 1.45f, 10, kEnemyDark);
  b.ellipsoid({0, 0.05f, 1.05f}, {0.42f, 0.32f, 0.25f}, 3, 6, kEnemyEye);
  size_t m = b.mark();
  b.tube({0.9f, 0, 0.4f}, {0.9f, 0, 1.6f}, 0.16f, 0.12f, 6, kEnemyMetal);
  b.box({1.25f, 0.5f, -0.3f}, {0.2f, 0.35f, 0.5f}, kEnemyDark);
  b.mirror_x(m);
  b.tube({0, 0.75f, 0}, {0, 1.1f, 0}, 0.06f, 0.02f, 4, kEnemyMetal);
  return b.finish(natural);
}

// A hover tank's hull on its skirt; its turret and barrel are children of their own.
ModelMesh tank(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0.1f, -1.9f}, {1.4f, 0.45f}, {0, 0.1f, 1.7f}, {1.3f, 0.4f}, paint(1, 1, 1));
  b.loft({0, 0.1f, 1.7f}, {1.3f, 0.4f}, {0, -0.05f, 2.05f}, {1.1f, 0.2f}, paint(1, 1, 1));
  b.loft({0, -0.5f, -1.95f}, {1.5f, 0.2f}, {0, -0.5f, 2.0f}, {1.45f, 0.2f}, kEnemyDark);
  b.box({0, 0.6f, -1.2f}, {0.9f, 0.1f, 0.5f}, fixed(0.3f, 0.3f, 0.28f));
  size_t m = b.mark();
  b.tube({1.1f, 0.3f, -1.95f}, {1.1f, 0.3f, -2.1f}, 0.22f, 0.22f, 6, glow(1, 0.5f, 0.2f));
  b.mirror_x(m);
  return b.finish(natural);
}

ModelMesh tank_turret(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0, -0.8f}, {0.8f, 0.4f}, {0, 0, 0.6f}, {0.6f, 0.35f}, paint(1, 1, 1));
  b.loft({0, 0, 0.6f}, {0.6f, 0.35f}, {0, -0.05f, 0.85f}, {0.4f, 0.2f}, paint(1, 1, 1));
  b.tube({0.4f, 0.4f, -0.3f}, {0.4f, 0.75f, -0.3f}, 0.1f, 0.1f, 5, kEnemyDark);
  return b.finish(natural);
}

// A sea turret: a round bunker on a rocky islet that stands in the water.
ModelMesh turret_base(glm::vec3* natural) {
  ModelBuilder b;
  b.tube({0, -0.8f, 0}, {0, 0.8f, 0}, 1.5f, 1.3f, 6, paint(1, 1, 1));
  b.tube({0, 0.8f, 0}, {0, 0.9f, 0}, 1.35f, 1.35f, 6, kEnemyDark);
  const glm::vec4 rock = fixed(0.33f, 0.3f, 0.27f);
  b.tube({0, -2.4f, 0}, {0, -0.8f, 0}, 2.1f, 1.6f, 7, rock);
  b.ellipsoid({0.9f, -1.8f, 0.8f}, {0.9f, 0.7f, 0.8f}, 2, 6, rock);
  b.ellipsoid({-1.0f, -1.9f, -0.6f}, {0.8f, 0.6f, 0.9f}, 2, 6, rock);
  return b.finish(natural);
}

ModelMesh turret_head(glm::vec3* natural) {
  ModelBuilder b;
  b.loft({0, 0, -0.9f}, {0.9f, 0.5f}, {0, -0.05f, 0.7f}, {0.7f, 0.35f}, paint(1, 1, 1));
  b.loft({0, -0.05f, 0.7f}, {0.7f, 0.35f}, {0, -0.1f, 0.9f}, {0.55f, 0.2f}, paint(1, 1, 1));
  b.ellipsoid({0, 0.25f, 0.2f}, {0.3f, 0.2f, 0.3f}, 2, 6, kEnemyEye);
  return b.finish(natural);
}

constexpr ModelEntry kEnemies[] = {
    {"drone_scout", ModelFamily::enemy, drone_scout},
    {"drone_chaser", ModelFamily::enemy, drone_chaser},
    {"drone_path", ModelFamily::enemy, drone_path},
    {"jet_strike", ModelFamily::enemy, jet_strike},
    {"jet_hunter", ModelFamily::enemy, jet_hunter},
    {"helicopter", ModelFamily::enemy, helicopter},
    {"rotor", ModelFamily::scenery, rotor},
    {"sentinel", ModelFamily::enemy, sentinel},
    {"tank", ModelFamily::enemy, tank},
    {"tank_turret", ModelFamily::scenery, tank_turret},
    {"turret_base", ModelFamily::enemy, turret_base},
    {"turret_head", ModelFamily::scenery, turret_head},
};

}  // namespace

std::span<const ModelEntry> enemy_models() {
  return kEnemies;
}

}  // namespace skylance_render
