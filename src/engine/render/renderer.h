#pragma once
// What the front-end draws an object's mesh with: a material of its own (copies of the object
// get their own material, so changing one copy's texture offset leaves the others alone).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/object_world.h"

namespace sky {

struct Material {
  std::string main_texture;  // texture name, "" for none
  // In texture repeats: (0, 0.5) shifts the texture half its height along v. Set at run time to
  // scroll a texture.
  glm::vec2 main_texture_offset{0.0f, 0.0f};
  glm::vec2 main_texture_scale{1.0f, 1.0f};  // repeats across the surface
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};

  void reflect(Fields& f);
};

class Renderer : public Component {
  SKY_COMPONENT(Renderer)
 public:
  Material material;
  bool visible = true;

  void reflect(Fields& f) override;
};

}  // namespace sky
