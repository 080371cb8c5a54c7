/*
 * Hands the core component types to the registry it is given, one add call per type; a new type
 * needs both its header included here and its own add call in the function.
 */
#include "game/core/ArcadeDifficulty.h"
#include "game/core/AudioManager.h"
#include "game/core/GameController.h"
#include "game/core/GameControllerSurvive.h"
#include "game/core/GoalProgress.h"
#include "game/core/ResultsSurvival.h"
#include "game/core/SurvivalModeManager.h"
#include "game/core/TaskManager.h"
#include "game/core/scorekeeper.h"
#include "game/register_game.h"

namespace skylance {

void register_core_components(sky::ComponentRegistry& r) {
  r.add<AudioManager>();
  r.add<TaskManager>();
  r.add<GameController>();
  r.add<scorekeeper>();
  r.add<ArcadeDifficulty>();
  r.add<SurvivalModeManager>();
  r.add<ResultsSurvival>();
  r.add<GameControllerSurvive>();
  r.add<GoalProgress>();
}

}  // namespace skylance
