#include "game/settings/resetGame.h"

#include "engine/content/scene_manager.h"
#include "game/core/PrefKeys.h"

namespace skylance {

void resetGame::reset() {
  sky::World& w = world();
  delete_all(w.store());  // reads in the rest of this tick already see the defaults
  if (w.in_tick()) {
    // The old menu still runs the rest of this tick and may write (the energy writes its last
    // value back into an empty store): delete again just before the fresh menu replaces it. If
    // another load got in first and the fresh menu is already running, its seeds stay.
    const int activations = w.scenes().activations();
    w.at_end_of_tick([&w, activations] {
      if (w.scenes().activations() == activations) delete_all(w.store());
    });
  }
  w.scenes().load("MainMenu");
}

}  // namespace skylance
