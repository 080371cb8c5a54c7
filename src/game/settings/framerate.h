#pragma once
// Sets the application's target frame rate when its scene is created.

#include "engine/platform/display.h"
#include "engine/services/service_registry.h"
#include "engine/world/world.h"

namespace skylance {

class framerate : public sky::Component {
  SKY_COMPONENT(framerate)
 public:
  int FrameRate = 60;  // frames per second

  void reflect(sky::Fields& f) override { f("FrameRate", FrameRate); }
  void on_create() override {
    if (auto* display = world().services().find<sky::Display>())
      display->set_target_frame_rate(FrameRate);
  }
};

}  // namespace skylance
