#pragma once
// Reloads a scene at once (retry after a failure, restart from the pause menu).

#include "engine/world/world.h"

namespace skylance {

class RestartButton : public sky::Component {
  SKY_COMPONENT(RestartButton)
 public:
  void reflect(sky::Fields& f) override {
    f.op("LoadSceneOnClick", &RestartButton::LoadSceneOnClick);
  }
  // Loads build index `sceneNo` with time running (a restart from the pause menu would
  // otherwise start frozen).
  void LoadSceneOnClick(int sceneNo);
};

}  // namespace skylance
