#pragma once
// How the front-end pictures an object: a primitive shape of a size and colour. The engine only
// stores it; an unknown shape is reported at creation and drawn as nothing.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/world.h"

namespace sky {

class Visual : public Component {
  SKY_COMPONENT(Visual)
 public:
  std::string shape = "box";         // "box", "sphere", "capsule", "quad" or "none"
  glm::vec3 size{1.0f, 1.0f, 1.0f};  // units, along the object's own axes, before its scale
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};

  static bool is_known_shape(std::string_view shape);

  void reflect(Fields& f) override;
  void on_create() override;
};

}  // namespace sky
