#pragma once
// The ender of a boss mission. Once the watched boss has no parts left it counts physics steps,
// and at the 361st it shows the mission-complete panel, whose own logic ends the mission. The
// count starts at the first step that sees the parts at 0 and goes on after the falling boss has
// left the play area and been removed.

#include "engine/world/world.h"
#include "game/enemies/MainBoss.h"

namespace skylance {

class level_ender_boss : public sky::Component {
  SKY_COMPONENT(level_ender_boss)
 public:
  sky::Ref<sky::Object> missionCompletepanel;  // hidden at start, shown at the end
  sky::Ref<MainBoss> mainBoss;                 // the boss watched; empty until FindBoss

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_physics_step() override;

  // Watches the scene's MainBoss (the first found by type).
  void FindBoss();

 private:
  float WaitTime = 0.0f;       // physics steps counted since the boss had no parts left
  bool bossDefeated_ = false;  // the parts were seen at 0: the count runs on without the boss
};

}  // namespace skylance
