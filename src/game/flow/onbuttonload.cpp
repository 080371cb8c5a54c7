#include "game/flow/onbuttonload.h"

#include "game/flow/LoadingBar.h"
#include "game/core/Panels.h"

namespace skylance {

void onbuttonload::reflect(sky::Fields& f) {
  f("loadingscreen", loadingscreen);
  f("LoadingBar", LoadingBar);
  f("notificationbar", notificationbar);
  f("loadingBarPad", loadingBarPad);
  f("TouchToStart", TouchToStart);
  f("StoryClip", StoryClip);
  f("Survival", Survival);
  f.op("LoadSceneOnClick", &onbuttonload::LoadSceneOnClick);
  f.op("SceneActivator", &onbuttonload::SceneActivator);
}

void onbuttonload::LoadSceneOnClick(int SceneNo) {
  // Two held loads would block each other for good: one load at a time.
  if (load_ && !load_->done()) return;
  set_shown(notificationbar, false);
  set_shown(TouchToStart, false);
  set_shown(StoryClip, true);
  time().time_scale = 1.0f;
  load_ = world().scenes().load_async(SceneNo);
  load_->allow_scene_activation = Survival;
  start_routine(Loading(load_));
}

bool onbuttonload::ShowProgress(float p) {
  set_shown(loadingBarPad, true);
  show_load_progress(LoadingBar, p);
  if (p <= kPromptProgress) return false;
  set_shown(loadingBarPad, false);
  if (!TouchToStart) StartMission = true;
  set_shown(TouchToStart, true);
  return StartMission;
}

sky::Routine onbuttonload::Loading(std::shared_ptr<sky::SceneLoad> load) {
  set_shown(loadingscreen, true);
  while (!load->done()) {
    if (ShowProgress(load->progress())) load->allow_scene_activation = true;
    co_await sky::next_frame();
  }
  // A mission that could not be loaded (its error is in the log) leaves the menu usable.
  if (load->failed()) {
    set_shown(loadingscreen, false);
    set_shown(StoryClip, false);
  }
}

}  // namespace skylance
