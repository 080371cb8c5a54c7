#pragma once
// The HUD's goal line: the kind objective two counts and the kills so far against the kills it
// needs ("Mini drones 7 / 15"), marked once met; while a boss (an active object tagged "Boss")
// is out, the line names the fight instead.

#include <cstdint>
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
  // What the line shows: the kind counted (none: no line), the kills shown and needed as the
  // bits of their values (a line is the same only for the very same numbers), and whether met.
  struct Goal {
    const char* kind = nullptr;
    uint32_t shown = 0;
    uint32_t needed = 0;
    bool met = false;
    bool operator==(const Goal&) const = default;
  };
  static Goal goal_of(const GameController& controller);
  static std::string text_of(const Goal& goal);

  sky::Ref<GameController> gameController;
  Goal made_;  // what madeLine_ was made from (at first no kind, so no line)
  std::string madeLine_;
};

}  // namespace skylance
