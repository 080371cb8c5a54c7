#include "game/core/GoalProgress.h"

#include <cmath>

#include "engine/ui/number_text.h"
#include "game/core/FindByType.h"

namespace skylance {

void GoalProgress::reflect(sky::Fields& f) {
  f("GoalText", GoalText);
  f("BossGoal", BossGoal);
}

void GoalProgress::on_start() {
  gameController = find_by_type<GameController>(world());
  if (!GoalText)
    if (auto* label = object().get<sky::Label>()) GoalText = label->ref_as<sky::Label>();
}

std::string GoalProgress::line(const GameController& c) {
  const char* kind = nullptr;
  float count = 0.0f;
  if (c.minidroneObjective) {
    kind = "Mini drones";
    count = c.miniDroneDestroyCount;
  } else if (c.helicopterObjective) {
    kind = "Helicopters";
    count = c.HelicopterDestroyCount;
  } else if (c.AirjetObjective) {
    kind = "Airjets";
    count = c.AirjetDestroyCount;
  }
  if (!kind) return {};
  // Objective two is met by strictly more kills than ObjectiveCount.
  const float needed = std::floor(c.ObjectiveCount) + 1.0f;
  const float shown = std::min(count, needed);
  std::string text =
      std::string(kind) + "  " + sky::shortest_text(shown) + " / " + sky::shortest_text(needed);
  if (count >= needed) text += "  \u2713";
  return text;
}

void GoalProgress::on_frame() {
  if (!GoalText) return;
  if (!BossGoal.empty() && world().find_with_tag("Boss")) {
    GoalText->set_text(BossGoal);
    return;
  }
  if (!gameController) return;
  const std::string text = line(*gameController);
  if (!text.empty()) GoalText->set_text(text);
}

}  // namespace skylance
