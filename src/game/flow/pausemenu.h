#pragma once
// A mission's pause menu: pauses and resumes the game, quits, and leaves for another scene
// through a loading screen with a progress bar. `GameIsPaused` is shared by every pause menu
// and outlives scene loads.

#include <memory>

#include "engine/content/scene_manager.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"

namespace skylance {

class pausemenu : public sky::Component {
  SKY_COMPONENT(pausemenu)
 public:
  static inline bool GameIsPaused = false;

  sky::Ref<sky::Object> loadingscreen;
  sky::Ref<sky::Object> LoadingBarPad;  // the bar's frame
  sky::Ref<sky::Image> LoadingBar;
  int NoAds = 0;  // the stored "NoAds" flag, read at start (nothing depends on it yet)
  sky::Ref<sky::Object> PauseMenuUI;

  void reflect(sky::Fields& f) override;
  // Reads "NoAds", hides the panel, clears the shared flag (the time scale is left as it is)
  // and initialises the advert service.
  void on_start() override;

  void Paused();
  // Lets time run again, unless the continue question is up: that waits with time stopped.
  void Resume();
  void QuitGame();
  // Loads build index `SceneNo` with time running.
  void MainMenu(int SceneNo);
  // Loads the next mission, or the main menu after the last scene of the build list.
  void NextLevel();

 private:
  void Load(int build_index);
  sky::Routine Loading(std::shared_ptr<sky::SceneLoad> load);

  std::shared_ptr<sky::SceneLoad> load_;  // the load under way; a second press is ignored
};

}  // namespace skylance
