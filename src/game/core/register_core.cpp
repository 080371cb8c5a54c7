#include "game/core/AudioManager.h"
#include "game/core/GameController.h"
#include "game/core/TaskManager.h"
#include "game/core/scorekeeper.h"
#include "game/register_game.h"

namespace skylance {

void register_core_components(sky::ComponentRegistry& r) {
  r.add<AudioManager>();
  r.add<TaskManager>();
  r.add<GameController>();
  r.add<scorekeeper>();
}

}  // namespace skylance
