/*
 * Sets the world's time scale back to normal, then requests the scene.
 */
#include "game/flow/RestartButton.h"

#include "engine/content/scene_manager.h"

namespace skylance {

void RestartButton::LoadSceneOnClick(int sceneNo) {
  time().time_scale = 1.0f;
  world().scenes().load(sceneNo);
}

}  // namespace skylance
