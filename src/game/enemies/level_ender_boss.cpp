/*
 * Watches one boss and latches its defeat, then counts physics steps until the panel may show.
 */
#include "game/enemies/level_ender_boss.h"

namespace skylance {

namespace {
constexpr float kStepsToPanel = 360.0f;  // physics steps after the last part, then one more
}  // namespace

void level_ender_boss::reflect(sky::Fields& f) {
  f("missionCompletepanel", missionCompletepanel);
  f("mainBoss", mainBoss);
  f.op("FindBoss", &level_ender_boss::FindBoss);
}

void level_ender_boss::on_start() {
  if (missionCompletepanel) missionCompletepanel->set_active(false);
}

void level_ender_boss::FindBoss() {
  // Cleared first, so a search that finds nothing leaves no earlier boss watched.
  mainBoss = sky::Ref<MainBoss>();
  if (MainBoss* found = world().find_component<MainBoss>()) mainBoss = found->ref_as<MainBoss>();
}

void level_ender_boss::on_physics_step() {
  // An empty handle is not a defeat, so nothing counts before FindBoss has found a boss.
  if (!bossDefeated_) bossDefeated_ = mainBoss && mainBoss->TotalParts <= 0;
  if (!bossDefeated_) return;
  WaitTime += 1.0f;
  if (WaitTime > kStepsToPanel && missionCompletepanel) missionCompletepanel->set_active(true);
}

}  // namespace skylance
