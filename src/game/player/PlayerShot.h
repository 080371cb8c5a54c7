#pragma once
// Marks the ship's shot template (tagged "PlayerShot") and names its look: the visible part of
// the shot and its tint. No behaviour; enemy hulls react to the tag.

#include <glm/vec4.hpp>

#include "engine/world/world.h"

namespace skylance {

class PlayerShot : public sky::Component {
  SKY_COMPONENT(PlayerShot)
 public:
  sky::Ref<sky::Object> shotObject;  // the shot's visible part
  glm::vec4 shotObjectcolor{1.0f};   // r g b a in 0..1; opaque white until authored

  void reflect(sky::Fields& f) override {
    f("shotObject", shotObject);
    f("shotObjectcolor", shotObjectcolor);
  }
};

}  // namespace skylance
