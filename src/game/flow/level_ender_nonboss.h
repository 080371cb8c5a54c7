#pragma once
// The end trigger of a mission without a boss: when the player's hull reaches it, the mission's
// wave spawners are switched off for good, and the completion panel shows on the 301st physics
// step after that.

#include <vector>

#include "engine/world/world.h"

namespace skylance {

class level_ender_nonboss : public sky::Component {
  SKY_COMPONENT(level_ender_nonboss)
 public:
  sky::Ref<sky::Object> missionCompletepanel;
  std::vector<sky::Ref<sky::Object>> WaveSpawners;
  bool IsEnded = false;
  float waitTime = 0.0f;  // physics steps since the end

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;
  void on_physics_step() override;

  // Physics steps the panel waits after the end (0.02 s each: six seconds).
  static constexpr float kWaitSteps = 300.0f;
};

}  // namespace skylance
