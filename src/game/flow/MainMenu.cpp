/*
 * Switches between menu screens by showing one panel out of a fixed list. The four screen buttons
 * go through show, the two shop buttons through hide_all, and both play the cue first.
 */
#include "game/flow/MainMenu.h"

#include "game/core/Panels.h"

namespace skylance {

void MainMenu::reflect(sky::Fields& f) {
  f("Mainmenu", Mainmenu);
  f("PlayMenu", PlayMenu);
  f("SettingsMenu", SettingsMenu);
  f("ShipMenu", ShipMenu);
  f("notEnoughCoins", notEnoughCoins);
  f.op("playMenu", &MainMenu::playMenu);
  f.op("settingsMenu", &MainMenu::settingsMenu);
  f.op("shipmenu", &MainMenu::shipmenu);
  f.op("backbutton", &MainMenu::backbutton);
  f.op("coinShop", &MainMenu::coinShop);
  f.op("gemShop", &MainMenu::gemShop);
}

void MainMenu::on_start() {
  audioManager = find_audio_manager(world());
  play_cue(audioManager, "Theme");
  // Calls show_only directly, since show would add the button cue to the theme.
  show_only(Mainmenu, {&PlayMenu, &SettingsMenu, &ShipMenu});
}

void MainMenu::show(const sky::Ref<sky::Object>& panel) {
  play_cue(audioManager, "Button");
  // The list includes the chosen panel itself, so one list serves all four screens.
  show_only(panel, {&Mainmenu, &PlayMenu, &SettingsMenu, &ShipMenu});
}

void MainMenu::hide_all() {
  play_cue(audioManager, "Button");
  // The coin notice is hidden only here; show leaves it as it is.
  for (const auto* panel : {&Mainmenu, &PlayMenu, &SettingsMenu, &ShipMenu, &notEnoughCoins})
    set_shown(*panel, false);
}

void MainMenu::playMenu() {
  show(PlayMenu);
}
void MainMenu::settingsMenu() {
  show(SettingsMenu);
}
void MainMenu::shipmenu() {
  show(ShipMenu);
}
void MainMenu::backbutton() {
  show(Mainmenu);
}
void MainMenu::coinShop() {
  hide_all();
}
void MainMenu::gemShop() {
  hide_all();
}

}  // namespace skylance
