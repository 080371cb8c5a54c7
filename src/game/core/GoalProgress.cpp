/*
 * Turns the game controller's flags and kill counts into one line of text for a label. goal_of
 * reduces the controller to a small comparable value and text_of words it, so on_frame builds new
 * text only when that value changes. The controller is looked up once, at start.
 */
#include "game/core/GoalProgress.h"

#include <cmath>

#include "engine/compat/bit_cast.h"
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

GoalProgress::Goal GoalProgress::goal_of(const GameController& c) {
  Goal g;
  float count = 0.0f;
  // With several flags set the first in this order is the one shown, though the controller accepts
  // any of them.
  if (c.minidroneObjective) {
    g.kind = "Mini drones";
    count = c.miniDroneDestroyCount;
  } else if (c.helicopterObjective) {
    g.kind = "Helicopters";
    count = c.HelicopterDestroyCount;
  } else if (c.AirjetObjective) {
    g.kind = "Airjets";
    count = c.AirjetDestroyCount;
  }
  if (!g.kind) return g;
  // Objective two is met by strictly more kills than ObjectiveCount.
  const float needed = std::floor(c.ObjectiveCount) + 1.0f;
  g.shown = std::bit_cast<uint32_t>(std::min(count, needed));
  g.needed = std::bit_cast<uint32_t>(needed);
  g.met = count >= needed;
  return g;
}

std::string GoalProgress::text_of(const Goal& g) {
  if (!g.kind) return {};
  std::string text = std::string(g.kind) + "  " +
                     sky::shortest_text(std::bit_cast<float>(g.shown)) + " / " +
                     sky::shortest_text(std::bit_cast<float>(g.needed));
  if (g.met) text += "  \u2713";
  return text;
}

std::string GoalProgress::line(const GameController& controller) {
  return text_of(goal_of(controller));
}

void GoalProgress::on_frame() {
  if (!GoalText) return;
  if (!BossGoal.empty() && world().find_with_tag("Boss")) {
    GoalText->set_text(BossGoal);
    return;
  }
  if (!gameController) return;
  // The line is written every frame, but made again only when what it shows has changed.
  const Goal goal = goal_of(*gameController);
  if (!(goal == made_)) {
    made_ = goal;
    madeLine_ = text_of(goal);
  }
  // Compares with the label's own text, since the boss wording may have replaced a line that has
  // not changed since.
  if (!madeLine_.empty() && GoalText->text != madeLine_) GoalText->set_text(madeLine_);
}

}  // namespace skylance
