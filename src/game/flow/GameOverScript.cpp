/*
 * Starts a scene load from either button; only retry keeps its load.
 */
#include "game/flow/GameOverScript.h"

#include "game/flow/MissionComplete.h"

namespace skylance {

void GameOverScript::reflect(sky::Fields& f) {
  f.op("MainMenu", &GameOverScript::MainMenu);
  f.op("retry", &GameOverScript::retry);
}

void GameOverScript::MainMenu() {
  play_cue(audioManager, "Button");
  load_main_menu(world());
}

void GameOverScript::retry(int sceneIndex) {
  // Blocks only while a load is running; a finished one does not stop another retry.
  if (load_ && !load_->done()) return;
  play_cue(audioManager, "Button");
  time().time_scale = 1.0f;
  load_ = world().scenes().load_async(sceneIndex);
}

}  // namespace skylance
