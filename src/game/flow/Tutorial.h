#pragma once
// The tutorial canvas over the menu, until the player confirms it.

#include "engine/world/world.h"

namespace skylance {

class Tutorial : public sky::Component {
  SKY_COMPONENT(Tutorial)
 public:
  sky::Ref<sky::Object> CanvasDefault;
  sky::Ref<sky::Object> TutorialCanvas;

  void reflect(sky::Fields& f) override;
  void on_create() override;
  void ok();
};

}  // namespace skylance
