#pragma once
// A mission's load button on the menu: shows the loading screen (and a story clip) while the
// mission loads in the background, then waits, fully loaded, until the player touches the
// "touch to start" prompt. A survival load starts as soon as it is ready.

#include <memory>

#include "engine/content/scene_manager.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"

namespace skylance {

class onbuttonload : public sky::Component {
  SKY_COMPONENT(onbuttonload)
 public:
  sky::Ref<sky::Object> loadingscreen;
  sky::Ref<sky::Image> LoadingBar;
  sky::Ref<sky::Object> notificationbar;  // optional
  sky::Ref<sky::Object> loadingBarPad;    // the bar's frame
  sky::Ref<sky::Object> TouchToStart;     // optional: the prompt the player touches to start
  sky::Ref<sky::Object> StoryClip;        // optional: shown while loading
  bool Survival = false;                  // start without waiting for a touch
  bool StartMission = false;              // run time: the player has touched to start

  void reflect(sky::Fields& f) override;

  void LoadSceneOnClick(int SceneNo);
  // Bound to the prompt's button.
  void SceneActivator() { StartMission = true; }
  // One frame of the loading screen at load progress `p`: the bar, then above 0.8 the prompt in
  // place of the bar's frame. True when the loaded mission may start.
  bool ShowProgress(float p);

  // Progress above which the bar's frame gives way to the prompt.
  static constexpr float kPromptProgress = 0.8f;

 private:
  sky::Routine Loading(std::shared_ptr<sky::SceneLoad> load);

  std::shared_ptr<sky::SceneLoad> load_;  // the load under way; a second press is ignored
};

}  // namespace skylance
