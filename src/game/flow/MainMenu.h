#pragma once
// The main menu's four top-level screens (home, play, settings, ships): exactly one shows at a
// time, and each switch plays the "Button" cue. The shop buttons hide all four so that the shop
// panel a button shows itself is alone on screen.

#include "engine/world/world.h"
#include "game/core/AudioManager.h"

namespace skylance {

class MainMenu : public sky::Component {
  SKY_COMPONENT(MainMenu)
 public:
  sky::Ref<sky::Object> Mainmenu;
  sky::Ref<sky::Object> PlayMenu;
  sky::Ref<sky::Object> SettingsMenu;
  sky::Ref<sky::Object> ShipMenu;
  sky::Ref<sky::Object> notEnoughCoins;  // the "not enough Sparkz" notice

  void reflect(sky::Fields& f) override;
  // Finds the cue player, plays "Theme" and shows the home screen.
  void on_start() override;

  void playMenu();
  void settingsMenu();
  void shipmenu();
  void backbutton();
  void coinShop();
  void gemShop();

 private:
  void show(const sky::Ref<sky::Object>& panel);
  void hide_all();

  sky::Ref<AudioManager> audioManager;
};

}  // namespace skylance
