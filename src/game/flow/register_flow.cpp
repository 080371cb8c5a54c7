/*
 * Lists the component types that carry the game between menus, missions, story scenes and endings,
 * and adds them to the registry it is given. The types are passed as template arguments, so each
 * one needs its header included above.
 */
#include "game/flow/AdManager.h"
#include "game/flow/CutSceneManager.h"
#include "game/flow/DialogueManager.h"
#include "game/flow/GameEnding.h"
#include "game/flow/GameOverScript.h"
#include "game/flow/LevelComplete.h"
#include "game/flow/MainMenu.h"
#include "game/flow/MissionButton.h"
#include "game/flow/MissionComplete.h"
#include "game/flow/MissionLogManager.h"
#include "game/flow/PlayMenu.h"
#include "game/flow/RestartButton.h"
#include "game/flow/Tutorial.h"
#include "game/flow/exit.h"
#include "game/flow/level_ender_nonboss.h"
#include "game/flow/onbuttonload.h"
#include "game/flow/pausemenu.h"
#include "game/flow/timelineActivator.h"
#include "game/register_game.h"

namespace skylance {

void register_flow_components(sky::ComponentRegistry& r) {
  r.add<level_ender_nonboss>();
  r.add<LevelComplete>();
  r.add<MissionButton>();
  r.add<MissionComplete>();
  r.add<GameOverScript>();
  r.add<GameEnding>();
  r.add<AdManager>();
  r.add<MainMenu>();
  r.add<PlayMenu>();
  r.add<pausemenu>();
  r.add<onbuttonload>();
  r.add<RestartButton>();
  // Inside this namespace `exit` names the button class and hides the C library function of that
  // name.
  r.add<exit>();
  r.add<DialogueManager>();
  // MissionLog has no entry of its own, being a plain struct held by MissionLogManager and not a
  // component.
  r.add<MissionLogManager>();
  r.add<CutSceneManager>();
  r.add<timelineActivator>();
  r.add<Tutorial>();
}

}  // namespace skylance
