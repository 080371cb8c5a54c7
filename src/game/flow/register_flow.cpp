#include "game/flow/CutSceneManager.h"
#include "game/flow/DialogueManager.h"
#include "game/flow/MainMenu.h"
#include "game/flow/MissionLogManager.h"
#include "game/flow/PlayMenu.h"
#include "game/flow/RestartButton.h"
#include "game/flow/Tutorial.h"
#include "game/flow/exit.h"
#include "game/flow/onbuttonload.h"
#include "game/flow/pausemenu.h"
#include "game/flow/timelineActivator.h"
#include "game/register_game.h"

namespace skylance {

void register_flow_components(sky::ComponentRegistry& r) {
  r.add<MainMenu>();
  r.add<PlayMenu>();
  r.add<pausemenu>();
  r.add<onbuttonload>();
  r.add<RestartButton>();
  r.add<exit>();
  r.add<DialogueManager>();
  r.add<MissionLogManager>();
  r.add<CutSceneManager>();
  r.add<timelineActivator>();
  r.add<Tutorial>();
}

}  // namespace skylance
