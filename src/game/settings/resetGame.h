#pragma once
// The settings screen's reset of all saved progress.

#include "engine/world/world.h"

namespace skylance {

class resetGame : public sky::Component {
  SKY_COMPONENT(resetGame)
 public:
  void reflect(sky::Fields& f) override { f.op("reset", &resetGame::reset); }
  // Deletes every key of the store and loads "MainMenu" afresh, so the menu seeds the energy and
  // the catalogue's ship keys again before anything is played.
  void reset();
};

}  // namespace skylance
