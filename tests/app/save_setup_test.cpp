// The set-up of a fresh save from the main menu's ship catalogue: the game's `modelShip` entries,
// read from content through reflection by their field names.

#include "app/save_setup.h"

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "engine/core/registry.h"
#include "engine/log/log.h"
#include "engine/store/pref_store.h"
#include "engine/world/engine_components.h"
#include "game/register_game.h"

namespace {

using namespace app_test;

// A menu whose ship screen holds two ships, hidden as the menu keeps it on a first launch.
constexpr const char* kMenu = R"({"objects": [
  {"name": "ShipScreen", "active": false, "children": [
    {"name": "Hawk", "components": [{"type": "modelShip", "_Speed": 20, "_Damage": 25,
      "_Health": 1000, "_AbilityDuration": 8, "_index": 0, "_level": 1, "_Cost": 0, "_Bought": 1,
      "_maxlevel": 5, "Name": "Hawk"}]},
    {"name": "Falcon", "components": [{"type": "modelShip", "_Speed": 30, "_Damage": 40,
      "_Health": 1500, "_AbilityDuration": 10, "_index": 1, "_level": 1, "_Cost": 5000,
      "_Bought": 0, "_maxlevel": 8, "Name": "Falcon"}]}]}]})";

// Every test gets its own temporary folder, registry, store and error list, so a test may rewrite
// menu.json or fill the store before it calls set_up without touching another test.
class SaveSetup : public testing::Test {
 protected:
  SaveSetup() {
    sky::register_engine_components(registry);
    skylance::register_game_components(registry);
    dir.write("menu.json", kMenu);
  }
  // Reads whatever menu.json holds at the time of the call, so a test can rewrite the file and
  // call again. The fixture doesn't empty errors between calls.
  std::string set_up() {
    return skylance_app::set_up_fresh_save("MainMenu", dir.file("menu.json"), registry, *store,
                                           errors);
  }

  TempDir dir;
  sky::ComponentRegistry registry;
  sky::Log log;
  // Must stay below log: members are initialised in declaration order, and the store is opened
  // with that log.
  std::unique_ptr<sky::PrefStore> store = sky::PrefStore::open_in_memory(log);
  std::vector<sky::ContentError> errors;
};

TEST_F(SaveSetup, AFreshSaveGetsTheDefaultShipsKeysFromTheCatalogue) {
  // With "ShipSelected" unset, the ship with _index 0 is chosen.
  EXPECT_EQ(set_up(), "wrote the keys of ship 0 'Hawk' from MainMenu's modelShip");
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(store->get_string("ShipName0"), "Hawk");
  EXPECT_EQ(store->get_float("PlayerSpeed0"), 20.0f);
  EXPECT_EQ(store->get_float("PlayerDamage0"), 25.0f);
  EXPECT_EQ(store->get_float("PlayerHealth0"), 1000.0f);
  EXPECT_EQ(store->get_float("PlayerAbility0"), 8.0f);
  EXPECT_EQ(store->get_float("PlayerLevel0"), 1.0f);
  EXPECT_EQ(store->get_float("PlayerMaxLevel0"), 5.0f);
  // An absent float also reads as 0, so this line alone can't tell that the cost was written; the
  // key count below does.
  EXPECT_EQ(store->get_float("ShipCost0"), 0.0f);
  EXPECT_EQ(store->get_int("ShipBought0"), 1);
  // One name, six Player values, the cost and the bought flag make nine, so "ShipSelected" isn't
  // written either.
  EXPECT_EQ(store->keys().size(), 9u);  // nothing of the other ship
}

TEST_F(SaveSetup, TheEquippedShipIsTheOneSetUp) {
  // Falcon has _Bought 0 in the catalogue; being selected is enough for its keys to be written.
  store->set_int("ShipSelected", 1);
  EXPECT_EQ(set_up(), "wrote the keys of ship 1 'Falcon' from MainMenu's modelShip");
  EXPECT_EQ(store->get_float("PlayerSpeed1"), 30.0f);
  EXPECT_EQ(store->get_float("PlayerSpeed0"), 0.0f);
}

TEST_F(SaveSetup, ASaveThatHasSeenTheMenuIsLeftAsItIs) {
  // The level marks ship 0 as set up. The catalogue's speed is 20, so a rewrite would show as a
  // lost 24 below.
  store->set_float("PlayerLevel0", 3.0f);
  store->set_float("PlayerSpeed0", 24.0f);  // upgraded since
  EXPECT_EQ(set_up(), "not needed: ship 0 is set up");
  EXPECT_EQ(store->get_float("PlayerSpeed0"), 24.0f);
  // Still just the two keys set above: the missing ones, such as the cost, aren't filled in.
  EXPECT_EQ(store->keys().size(), 2u);
}

// The mission flies the first owned ship when "ShipSelected" names none, so that is the one set up.
TEST_F(SaveSetup, AnIndexOfNoShipSetsUpTheShipTheMissionFallsBackTo) {
  const struct {
    int selected;
    bool falcon_owned;  // and set up at level 2
    const char* result;
  } cases[] = {
      {-1, false,
       "wrote the keys of ship 0 'Hawk' from MainMenu's modelShip (\"ShipSelected\" -1 names no "
       "ship)"},
      {4, true, "not needed: ship 1 is set up (\"ShipSelected\" 4 names no ship)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    // A new store for each case, or the nine keys written for Hawk in the first would still be
    // there in the second.
    store = sky::PrefStore::open_in_memory(log);
    store->set_int("ShipSelected", c.selected);
    if (c.falcon_owned) {
      // With no "ShipBought0" in the store, this makes Falcon the first owned ship.
      store->set_int("ShipBought1", 1);
      store->set_float("PlayerLevel1", 2.0f);
    }
    // Counted after the case's own keys: the first goes from 1 to 10, the second stays at 3.
    const size_t keys_before = store->keys().size();
    EXPECT_EQ(set_up(), c.result);
    EXPECT_EQ(store->keys().size(), keys_before + (c.falcon_owned ? 0 : 9));
    EXPECT_EQ(store->get_int("ShipSelected"), c.selected) << "the stored value is kept";
  }
}

TEST_F(SaveSetup, AMenuWithoutTheShipOrBrokenLeavesTheSaveAlone) {
  // A catalogue whose indices skip the one equipped.
  dir.write("menu.json", R"({"objects": [
    {"name": "Hawk", "components": [{"type": "modelShip", "_index": 0, "Name": "Hawk"}]},
    {"name": "Falcon", "components": [{"type": "modelShip", "_index": 5, "Name": "Falcon"}]}]})");
  // Falcon is second in the list but has _index 5, so a lookup by position would wrongly find it
  // for 1.
  store->set_int("ShipSelected", 1);
  EXPECT_EQ(set_up(), "none: no modelShip with _index 1 in MainMenu");
  dir.write(
      "menu.json",
      R"({"objects": [{"name": "Ship", "components": [{"type": "modelShip", "_Speed": "fast"}]}]})");
  EXPECT_EQ(set_up(), "none: the main menu could not be read");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].text().find("menu.json:1:"), std::string::npos) << errors[0].text();
  // What remains is the "ShipSelected" set above; neither failed call wrote a key.
  EXPECT_EQ(store->keys().size(), 1u);
}

}  // namespace
