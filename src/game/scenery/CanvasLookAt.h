#pragma once
// Keeps a floating canvas parallel to the screen: each frame it faces the way the main camera
// (the object tagged "MainCamera") faces, with the camera's up as its up. Without a camera it
// stays as it is.

#include "engine/world/world.h"

namespace skylance {

class CanvasLookAt : public sky::Component {
  SKY_COMPONENT(CanvasLookAt)
 public:
  void on_frame() override;
};

}  // namespace skylance
