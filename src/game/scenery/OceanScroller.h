#pragma once
// Scrolls the ocean texture along its v axis. The offset is worked out from the physics clock each
// physics step rather than added up, so it freezes with the physics at time scale 0 and never
// drifts.

#include "engine/render/renderer.h"
#include "engine/world/world.h"

namespace skylance {

class OceanScroller : public sky::Component {
  SKY_COMPONENT(OceanScroller)
 public:
  // The object's own renderer, found before the first frame (not authored). Every renderer holds
  // a material of its own, so each physics step writes straight into Meshrenderer->material and
  // no second reference to the material is kept.
  sky::Ref<sky::Renderer> Meshrenderer;
  float offsetSpeed = 0.0f;  // texture repeats per second along v

  void reflect(sky::Fields& f) override { f("offsetSpeed", offsetSpeed); }
  void on_start() override;
  void on_physics_step() override;
};

}  // namespace skylance
