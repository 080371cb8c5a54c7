/*
 * Pausing works through the world's time scale: Paused() sets it to zero, while Resume() and
 * Load() set it back to one. Both ways out to another scene go through Load(), which starts a
 * background load and a routine that draws its progress.
 */
#include "game/flow/pausemenu.h"

#include "engine/services/service_registry.h"
#include "game/core/PrefKeys.h"
#include "game/economy/RewardedAdvert.h"
#include "game/flow/LoadingBar.h"
#include "game/core/Panels.h"
#include "game/flow/exit.h"
#include "game/player/PlayerHP.h"

namespace skylance {

void pausemenu::reflect(sky::Fields& f) {
  f("loadingscreen", loadingscreen);
  f("LoadingBarPad", LoadingBarPad);
  f("LoadingBar", LoadingBar);
  f("PauseMenuUI", PauseMenuUI);
  f.op("Paused", &pausemenu::Paused);
  f.op("Resume", &pausemenu::Resume);
  f.op("QuitGame", &pausemenu::QuitGame);
  f.op("MainMenu", &pausemenu::MainMenu);
  f.op("NextLevel", &pausemenu::NextLevel);
}

void pausemenu::on_start() {
  NoAds = read(world().store(), Keys::NoAds());
  set_shown(PauseMenuUI, false);
  // Load() does not clear this shared flag, so a scene left while paused hands it on set, and the
  // next menu clears it here.
  GameIsPaused = false;
  initialize_adverts(world());
}

void pausemenu::Paused() {
  set_shown(PauseMenuUI, true);
  GameIsPaused = true;
  time().time_scale = 0.0f;
}

void pausemenu::Resume() {
  set_shown(PauseMenuUI, false);
  GameIsPaused = false;
  const PlayerHP* hull = world().find_component<PlayerHP>();
  // Without a hull there is no question to wait for, so time runs again.
  if (!hull || !hull->QuestionOpen()) time().time_scale = 1.0f;
}

void pausemenu::QuitGame() {
  quit_game(world());
}

void pausemenu::MainMenu(int SceneNo) {
  Load(SceneNo);
}

void pausemenu::NextLevel() {
  sky::SceneManager& scenes = world().scenes();
  const int next = scenes.active_build_index() + 1;
  // With 12 scenes, index 11 gives 12, which is out of range and falls through to the main menu.
  // An active index of -1 would give 0 and end there too.
  if (next > 0 && next < static_cast<int>(scenes.build_list().size())) return Load(next);
  Load(scenes.build_index_of("MainMenu"));
}

void pausemenu::Load(int build_index) {
  // A failed load also counts as done, so the player can try again after one.
  if (load_ && !load_->done()) return;
  // Every load starts the new scene with time running, whatever the pause left behind.
  time().time_scale = 1.0f;
  load_ = world().scenes().load_async(build_index);
  // The routine gets its own shared reference, so a later load put in load_ cannot change the one
  // it polls.
  start_routine(Loading(load_));
}

sky::Routine pausemenu::Loading(std::shared_ptr<sky::SceneLoad> load) {
  set_shown(loadingscreen, true);
  while (!load->done()) {
    set_shown(LoadingBarPad, true);
    show_load_progress(LoadingBar, load->progress());
    co_await sky::next_frame();
  }
  // A scene that could not be loaded (its error is in the log) leaves this one running.
  if (load->failed()) set_shown(loadingscreen, false);
}

}  // namespace skylance
