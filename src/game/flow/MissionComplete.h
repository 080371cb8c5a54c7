#pragma once
// The completion panel's button back to the main menu.

#include "engine/world/world.h"

namespace skylance {

class MissionComplete : public sky::Component {
  SKY_COMPONENT(MissionComplete)
 public:
  void reflect(sky::Fields& f) override { f.op("MainMenu", &MissionComplete::MainMenu); }
  // Lets time run and loads "MainMenu" at once.
  void MainMenu();
};

// Loads "MainMenu" at the end of the tick, with time running.
void load_main_menu(sky::World& world);

}  // namespace skylance
