#pragma once
// The failure panel's buttons: retry the mission (loaded in the background, no progress shown)
// or go back to the main menu. Both let time run first and play the "Button" cue.

#include <memory>

#include "engine/content/scene_manager.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"

namespace skylance {

class GameOverScript : public sky::Component {
  SKY_COMPONENT(GameOverScript)
 public:
  void reflect(sky::Fields& f) override;
  void on_start() override { audioManager = find_audio_manager(world()); }

  void MainMenu();
  void retry(int sceneIndex);

 private:
  sky::Ref<AudioManager> audioManager;
  std::shared_ptr<sky::SceneLoad> load_;  // the retry under way; a second press is ignored
};

}  // namespace skylance
