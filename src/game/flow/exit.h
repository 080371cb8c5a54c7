#pragma once
// A button that quits the game.

#include "engine/world/world.h"

namespace skylance {

class exit : public sky::Component {
  SKY_COMPONENT(exit)
 public:
  void reflect(sky::Fields& f) override { f.op("ExitOnClick", &exit::ExitOnClick); }
  void ExitOnClick();
};

// Asks the application to quit; a world without a display has nothing to quit.
void quit_game(sky::World& world);

}  // namespace skylance
