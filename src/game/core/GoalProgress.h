#pragma once
// The HUD's goal line: the kind objective two counts and the kills so far against the kills it
// needs ("Mini drones 7 / 15"), marked once met; while a boss (an active object tagged "Boss")
// is out, the line names the fight instead.

#include <string>

#include "engine/ui/label.h"
#include "engine/world/world.h"
#include "game/core/GameController.h"

namespace skylance {

class GoalProgress : public sky::Component {
  SKY_COMPONENT(GoalProgress)
 public:
  sky::Ref<sky::Label> GoalText;  // the line written; the Label on this object when unset
  std::string BossGoal;           // shown while a boss is out; empty keeps the count

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

  // The line for a controller's counts: empty when it counts no kind.
  static std::string line(const GameController& controller);

 private:
  sky::Ref<GameController> gameController;
};

}  // namespace skylance
