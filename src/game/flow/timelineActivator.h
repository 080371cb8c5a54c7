#pragma once
// A trigger that starts an authored timeline (shown, so its player starts) when the player's
// hull flies into it.

#include "engine/world/world.h"

namespace skylance {

class timelineActivator : public sky::Component {
  SKY_COMPONENT(timelineActivator)
 public:
  sky::Ref<sky::Object> timeline;

  void reflect(sky::Fields& f) override { f("timeline", timeline); }
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;
};

}  // namespace skylance
