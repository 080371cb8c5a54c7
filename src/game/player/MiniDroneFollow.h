#pragma once
// A follower: each physics step it flies along its own forward axis towards the object with
// playerTag (the ship by default), backs off along its own backward axis when closer than
// shortestDistance, and turns its heading towards the followed object, staying level. A follower
// whose tag finds nothing when it starts stays where it is, as does one whose followed object
// is gone.

#include <string>

#include "engine/world/world.h"

namespace skylance {

class MiniDroneFollow : public sky::Component {
  SKY_COMPONENT(MiniDroneFollow)
 public:
  sky::Ref<sky::Object> target;   // the followed placement, refreshed each physics step
  float shortestDistance = 0.0f;  // units; strictly closer than this backs off
  std::string playerTag = "PlayerPointer";
  float TurnSpeed = 0.0f;         // turn interpolation factor per second
  float moveSpeedback = 0.0f;     // units per second while backing off
  float moveSpeedforward = 0.0f;  // units per second while closing in
  sky::Ref<sky::Object> player;   // set from playerTag before the first frame

  void reflect(sky::Fields& f) override {
    f("target", target);
    f("shortestDistance", shortestDistance);
    f("playerTag", playerTag);
    f("TurnSpeed", TurnSpeed);
    f("moveSpeedback", moveSpeedback);
    f("moveSpeedforward", moveSpeedforward);
    f("player", player);
  }
  void on_start() override;
  void on_physics_step() override;
};

}  // namespace skylance
