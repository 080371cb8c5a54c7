#pragma once
// One walk over the world's active objects that sorts what a frame shows into the passes: each
// Visual's model or shape (and each visible MeshFilter's mesh) into the mesh batches, the sea
// surface, the effects, shot halos and muzzle flashes into the sprites, and a shadow on the sea
// under every ship, enemy and pickup. Object matrices are built top-down, once per object.

#include <glm/mat4x4.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "render/world/mesh_pass.h"
#include "render/world/mesh_store.h"
#include "render/world/sea_pass.h"
#include "render/world/sprite_pass.h"

namespace sky {
class World;
class Object;
class ParticleEffect;
class Visual;
}  // namespace sky

namespace skylance_render {

class FrameCollector {
 public:
  struct Frame {
    std::optional<SeaSurface> sea;
  };

  // Fills `meshes` and `sprites` (already begun) from `world`. Names a model the library lacks
  // once in the world's log and draws its shape instead.
  Frame collect(const sky::World& world, const WorldCamera& camera, MeshStore& store,
                MeshPass& meshes, SpritePass& sprites);

 private:
  struct Caster {
    glm::vec3 position;
    glm::vec3 forward;
    glm::vec2 half;  // across, along (units)
  };
  void visit(const sky::Object& object, const glm::mat4& parent, float parent_flash);
  void add_visual(const sky::Object& object, const sky::Visual& visual,
                  const sky::ParticleEffect* effect, const glm::mat4& world, glm::vec4 tint,
                  float flash);
  const ModelEntry* model_of(const sky::Visual& visual, const sky::Object& object);
  void add_shadows();

  // The frame being collected.
  const sky::World* world_ = nullptr;
  const WorldCamera* camera_ = nullptr;
  MeshStore* store_ = nullptr;
  MeshPass* meshes_ = nullptr;
  SpritePass* sprites_ = nullptr;
  double clock_ = 0.0;
  Frame frame_;
  std::vector<Caster> casters_;

  std::set<std::string, std::less<>> warned_;  // unknown model names already reported
};

}  // namespace skylance_render
