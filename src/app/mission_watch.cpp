/*
 * Copies the mission's figures out of the live components after each tick and derives the outcome
 * from the panels. A scene change only raises a flag; the old figures are dropped later, when a
 * controller or an enabled completion panel is first found.
 */
#include "app/mission_watch.h"

#include <algorithm>

#include "engine/world/world.h"
#include "game/core/GameController.h"
#include "game/flow/LevelComplete.h"
#include "game/player/PlayerController2.h"
#include "game/player/PlayerHP.h"

namespace skylance_app {

const char* outcome_name(Outcome outcome) {
  switch (outcome) {
    case Outcome::running:
      return "running";
    case Outcome::completed:
      return "completed";
    case Outcome::failed:
      return "failed";
  }
  return "running";
}

void MissionWatch::after_tick(sky::World& world, bool scene_changed) {
  if (scene_changed) {
    fresh_scene_ = true;
    return;
  }
  const auto* controller = world.find_component<skylance::GameController>();
  const auto* panel = world.find_component<skylance::LevelComplete>();
  // A disabled panel counts as none, here and in the outcome below.
  if (panel && !panel->enabled) panel = nullptr;
  if (!controller && !panel) return;
  if (fresh_scene_) {
    figures_ = MissionFigures{};
    figures_.mission = true;
    outcome_frame_ = -1;
    fresh_scene_ = false;
  }
  if (controller) {
    figures_.score = controller->score;
    figures_.best = controller->HighScore;
    figures_.coins = controller->Sparkz;
    figures_.minidrone_kills = controller->miniDroneDestroyCount;
    figures_.helicopter_kills = controller->HelicopterDestroyCount;
    figures_.airjet_kills = controller->AirjetDestroyCount;
    figures_.total_kills = controller->TotalKills;
  }
  if (const auto* ship = world.find_component<skylance::PlayerController2>()) {
    figures_.ship_index = ship->index;
    figures_.ship_damage = ship->damagePerShot;
  }
  // A full_hull of 0 marks the first look, so it is tested before it is set. Without that look
  // lowest_hull would start at 0 and std::min would keep it there; with it, healths of 100, 60 and
  // 80 give 100, 60 and 60.
  if (const auto* hull = world.find_component<skylance::PlayerHP>()) {
    // The first look at a hull sets its full points; later looks keep the lowest.
    if (figures_.full_hull == 0.0f) figures_.lowest_hull = hull->currenthealth;
    figures_.full_hull = hull->PlayerHitPoint;
    figures_.hits = hull->HitsTaken();
    figures_.lowest_hull = std::min(figures_.lowest_hull, hull->currenthealth);
  }
  if (panel) {
    figures_.stars = int{panel->star1} + int{panel->star2} + int{panel->star3};
    figures_.reward = panel->TotalCoins;
  }
  // The figures above are still refreshed after the end; the outcome and its tick are not.
  if (figures_.outcome != Outcome::running) return;
  const sky::Object* failure = controller ? controller->GameOverPanel.get() : nullptr;
  // Tested first, so completion wins when both panels show in the same tick.
  if (panel)
    figures_.outcome = Outcome::completed;
  else if (failure && failure->active())
    figures_.outcome = Outcome::failed;
  if (figures_.outcome != Outcome::running) outcome_frame_ = world.time().frame;
}

}  // namespace skylance_app
