#pragma once
// The set-up of a save that has never seen the main menu, so that `skylance run 1` on a fresh save
// flies the default ship as the game would after its first launch.
//
// On its first launch the menu's ship catalogue (one `modelShip` per ship) writes each ship's keys
// from its authored values the first time the ship's model is active; a mission only reads them.
// A mission started on a save without them would fly a ship of speed 0. So, before such a run, the
// equipped ship ("ShipSelected", 0 on a fresh save; one that names no ship of the catalogue falls
// back as the mission's display does, to the first owned ship, else ship 0) is looked up in the
// main menu's catalogue and, when its "PlayerLevel" key reads 0 (the catalogue's own test for
// "never saved"), its nine keys are written as the catalogue's SaveState writes them. Nothing else
// is touched.
//
// The catalogue is read from content, not from code: the main menu scene is prepared (read, filled
// and checked, never built), and every `modelShip` component's fields are read through reflection
// by their names (`_index`, `Name`, `_Speed`, ...).

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/content_error.h"

namespace sky {
class ComponentRegistry;
class PrefStore;
class SceneManager;
}  // namespace sky

namespace skylance_app {

// `main_menu` names the menu scene in the result. Returns one line saying what was done ("wrote the
// keys of ship 0 'Falcon' from MainMenu", "not needed: ship 0 is set up", ...). A main menu that
// cannot be prepared adds its errors to `errors` and leaves the store as it is.
std::string set_up_fresh_save(const std::string& main_menu,
                              const std::filesystem::path& main_menu_file,
                              const sky::ComponentRegistry& registry, sky::PrefStore& store,
                              std::vector<sky::ContentError>& errors);

// Every component type of the game and its engine, as content names them.
sky::ComponentRegistry game_registry();

// The set-up before a run whose first scene is `first` (a name or build index): nothing when the
// run starts in the main menu itself, which sets its ships up as it shows them; otherwise the
// set-up above from the build list's "MainMenu". Returns what was done ("" when nothing was
// needed for a run starting in the menu).
std::string set_up_save_for(const sky::SceneManager& scenes, const std::string& first,
                            sky::PrefStore& store, std::vector<sky::ContentError>& errors);

}  // namespace skylance_app
