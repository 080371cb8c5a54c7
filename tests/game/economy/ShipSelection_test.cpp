// The ship screen: paging, buying, equipping and upgrading the catalogue's ships, and the
// displays of the equipped ship on the home menu and in a mission.

#include "game/economy/ShipSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../core/cue_player.h"
#include "engine/testing/harness.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/core/PrefKeys.h"
#include "game/economy/EquippedShip.h"
#include "game/economy/modelShip.h"

namespace skylance {
namespace {

// The rows of kCatalogue fill these fields by position, so a field added or moved here needs the
// same change in every row. Note that maxlevel comes after cost, not next to level.
struct Ship {
  const char* name;
  float speed, damage, health, ability, level, cost, maxlevel;
  int bought;
};

// Falcon is owned from the start; the other two are for sale.
const Ship kCatalogue[] = {
    {"Falcon", 20.0f, 30.0f, 1000.0f, 5.0f, 2.0f, 0.0f, 3.0f, 1},
    {"Hornet", 25.0f, 40.0f, 1500.0f, 6.0f, 1.0f, 1200.0f, 5.0f, 0},
    {"Raven", 30.0f, 55.0f, 2200.0f, 8.0f, 1.0f, 4000.0f, 8.0f, 0},
};

// Builds a complete ship screen from kCatalogue, with each display under a name the tests can look
// up. A page press takes effect on the next frame, so a test presses a button, runs a frame and
// then reads the displays. Purchases and upgrades reach the store within the call itself and can
// be checked straight away.
class ShipScreen {
 public:
  ShipScreen() : cues(h.world(), {"Button", "PowerUp"}) {
    screen_object = &h.create("Ships");
    // One index serves throughout: the catalogue row, the child of the screen object, the entry in
    // models and the number in the ship's saved keys. Hornet is 1 in all of them, so changing the
    // order of creation would make the tests read another ship.
    for (size_t i = 0; i < std::size(kCatalogue); ++i) {
      const Ship& c = kCatalogue[i];
      auto& m = h.create(c.name, screen_object->ref()).add<modelShip>();
      m._index = static_cast<int>(i);
      m.Name = c.name;
      m._Speed = c.speed;
      m._Damage = c.damage;
      m._Health = c.health;
      m._AbilityDuration = c.ability;
      m._level = c.level;
      m._Cost = c.cost;
      m._maxlevel = c.maxlevel;
      m._Bought = c.bought;
      models.push_back(&m);
    }
    auto& s = screen_object->add<ShipSelection>();
    screen = &s;
    s.ShipNameText = label("ShipName");
    s.levelCount = label("Level");
    s.CostCount = label("Cost");
    s.SpeedCount = label("SpeedCount");
    s.DamageCount = label("DamageCount");
    s.equiptext = label("EquipText");
    s.UpgradeText = label("UpgradeText");
    s.currentUpgradeCostText = label("UpgradeCost");
    s.SpeedSlider = h.create("SpeedBar").add<sky::Slider>().ref_as<sky::Slider>();
    s.BuyButton = h.create("Buy").ref();
    s.UpgradeButton = h.create("Upgrade").ref();
    s.EquipButton = h.create("Equip").ref();
    s.CurrentUpgradeCostPanel = h.create("UpgradeCostPanel").ref();
    s.NotEnoughCoinPanel = h.create("NotEnoughCoins").ref();
    s.MaxedOut = h.create("MaxedOut").ref();
    s.MaxedOut->set_active(false);  // a notice authored hidden
    s.UpgradeEffect = h.create_template("Sparkle").ref();
    auto& spot = h.create("EffectSpot");
    spot.set_position({0.0f, 2.0f, 5.0f});
    s.EffectSpawnPosition = spot.ref();
  }

  // The lookup is not checked, so the name must be one given to a label in the constructor.
  std::string text(const char* name) { return h.world().find(name)->get<sky::Label>()->text; }
  bool shown(const char* name) { return h.world().find(name)->active(); }
  sky::PrefStore& store() { return h.world().store(); }
  float sparkz() { return read(store(), Keys::Sparkz()); }
  bool ship_shown(size_t i) { return screen_object->child(i)->active(); }

  // Must stay declared before cues: members are built in declaration order, and the cue player is
  // built from this harness's world.
  sky::Harness h;
  cue_test::CuePlayer cues;
  sky::Object* screen_object = nullptr;
  ShipSelection* screen = nullptr;
  std::vector<modelShip*> models;

 private:
  sky::Ref<sky::Label> label(const char* name) {
    return h.create(name).add<sky::Label>().ref_as<sky::Label>();
  }
};

// Paging left from ship 0 lands on the last, ship 2, and paging right from there returns to 0 and
// then 1. A frame runs after every press because the card changes only then.
TEST(ShipSelection, PagingWrapsAtBothEndsAndShowsTheShipsOwnStats) {
  ShipScreen s;
  s.h.frames(1);
  EXPECT_EQ(s.text("ShipName"), "Falcon");
  EXPECT_TRUE(s.ship_shown(0));
  EXPECT_FALSE(s.ship_shown(1));
  EXPECT_FALSE(s.ship_shown(2));

  s.screen->toggleleft();
  s.h.frames(1);
  EXPECT_EQ(s.text("ShipName"), "Raven");
  EXPECT_EQ(s.text("SpeedCount"), "30");
  EXPECT_EQ(s.text("Cost"), "4000");
  // The speed bar is full at 50, so Raven's 30 fills 0.6 of it.
  EXPECT_FLOAT_EQ(s.h.world().find("SpeedBar")->get<sky::Slider>()->value, 30.0f / 50.0f);
  EXPECT_TRUE(s.ship_shown(2));
  EXPECT_FALSE(s.ship_shown(0));

  s.screen->toggleright();
  s.h.frames(1);
  EXPECT_EQ(s.text("ShipName"), "Falcon");
  s.screen->toggleright();
  s.h.frames(1);
  EXPECT_EQ(s.text("ShipName"), "Hornet");
  // Two presses right and one left, each with its own click.
  EXPECT_EQ(s.cues.plays("Button"), 3);
}

TEST(ShipSelection, OnlyAnOwnedShipShowsAnUpgradeCost) {
  ShipScreen s;
  auto cost_shown = [&] { return s.h.world().find("UpgradeCostPanel")->active_self(); };
  s.h.frames(1);
  EXPECT_TRUE(cost_shown()) << "the Falcon, owned, below its top level";
  s.screen->toggleright();
  s.h.frames(1);
  ASSERT_EQ(s.text("ShipName"), "Hornet");
  EXPECT_FALSE(cost_shown()) << "not owned: its price is shown, not the Falcon's upgrade";
  EXPECT_TRUE(s.h.world().find("Buy")->active_self());
  s.screen->toggleleft();
  s.h.frames(1);
  EXPECT_TRUE(cost_shown());
}

// Having exactly the price is enough: 1200 - 1200 leaves 0. The payment and the ownership key are
// in the store as soon as Buy returns, while the buttons follow on the next frame.
TEST(ShipSelection, AShipIsBoughtWithExactlyItsPriceAndOnlyOnce) {
  ShipScreen s;
  write(s.store(), Keys::Sparkz(), 1200.0f);
  s.h.frames(1);
  s.screen->toggleright();
  s.h.frames(1);
  EXPECT_TRUE(s.shown("Buy"));
  EXPECT_FALSE(s.shown("Upgrade"));
  EXPECT_FALSE(s.shown("Equip"));

  s.screen->Buy();
  EXPECT_EQ(s.sparkz(), 0.0f);
  EXPECT_EQ(read(s.store(), Keys::ShipBought(1)), 1);
  EXPECT_TRUE(s.h.log().contains(sky::LogLevel::info, "1200"));
  s.h.frames(1);
  EXPECT_FALSE(s.shown("Buy"));
  EXPECT_TRUE(s.shown("Upgrade"));
  EXPECT_TRUE(s.shown("Equip"));

  // A second press of an owned ship charges nothing.
  write(s.store(), Keys::Sparkz(), 5000.0f);
  s.screen->Buy();
  EXPECT_EQ(s.sparkz(), 5000.0f);
  EXPECT_FALSE(s.shown("NotEnoughCoins"));
}

// Both attempts are a single coin short, 1199 of 1200 and 1949 of 1950, which together with the
// tests at the exact price pins the comparison on each side.
TEST(ShipSelection, TooFewSparkzShowThePanelAndChangeNothing) {
  ShipScreen s;
  write(s.store(), Keys::Sparkz(), 1199.0f);
  s.h.frames(1);
  s.screen->toggleright();
  s.h.frames(1);
  // Showing a ship can itself seed its saved keys, so the record of changes is emptied only after
  // the frame that showed it. What is listed afterwards comes from the purchase attempt alone.
  s.store().clear_changed();
  s.screen->Buy();
  EXPECT_TRUE(s.shown("NotEnoughCoins"));
  EXPECT_TRUE(s.store().changed_keys().empty());
  s.screen->Back();
  EXPECT_FALSE(s.shown("NotEnoughCoins"));

  s.screen->toggleleft();  // Falcon, level 2: 1950 for the next level
  s.h.frames(1);
  write(s.store(), Keys::Sparkz(), 1949.0f);
  s.store().clear_changed();
  s.screen->Upgrade();
  EXPECT_TRUE(s.shown("NotEnoughCoins"));
  EXPECT_TRUE(s.store().changed_keys().empty());
}

// The price is 975 times the current level, so level 2 costs 1950. One upgrade adds 1 to the
// level, 5 to damage, 1.5 to ability, 10 to health and 2 to speed.
TEST(ShipSelection, AnUpgradeAtLevelTwoCostsExactly1950AndWritesAllNineKeys) {
  ShipScreen s;
  write(s.store(), Keys::Sparkz(), 1950.0f);
  // The label shows the price worked out a frame earlier, from the level read the frame before.
  s.h.frames(2);
  EXPECT_EQ(s.text("UpgradeCost"), "0");
  s.h.frames(1);
  EXPECT_EQ(s.text("UpgradeCost"), "1950");
  EXPECT_EQ(s.text("UpgradeText"), "upgrade");
  EXPECT_TRUE(s.shown("UpgradeCostPanel"));

  s.store().clear_changed();
  s.screen->Upgrade();
  EXPECT_EQ(s.sparkz(), 0.0f);
  // Six keys are listed although more are written, because a key rewritten with the value it
  // already held does not count as changed. The expected names are in alphabetical order.
  EXPECT_EQ(s.store().changed_keys(),
            (std::vector<std::string>{"PlayerAbility0", "PlayerDamage0", "PlayerHealth0",
                                      "PlayerLevel0", "PlayerSpeed0", "Sparkz"}));
  const sky::PrefStore& st = s.store();
  EXPECT_EQ(read(st, Keys::PlayerLevel(0)), 3.0f);
  EXPECT_EQ(read(st, Keys::PlayerDamage(0)), 35.0f);
  EXPECT_EQ(read(st, Keys::PlayerAbility(0)), 6.5f);
  EXPECT_EQ(read(st, Keys::PlayerHealth(0)), 1010.0f);
  EXPECT_EQ(read(st, Keys::PlayerSpeed(0)), 22.0f);
  // The other four keys were written again with the values they held.
  EXPECT_EQ(read(st, Keys::ShipName(0)), "Falcon");
  EXPECT_EQ(read(st, Keys::PlayerMaxLevel(0)), 3.0f);
  EXPECT_EQ(read(st, Keys::ShipCost(0)), 0.0f);
  EXPECT_EQ(read(st, Keys::ShipBought(0)), 1);
  EXPECT_EQ(s.cues.plays("PowerUp"), 1);
  // The effect is expected as the newest root object, so it is looked for at the end of the list.
  // It must stand where EffectSpot was placed.
  const auto effects = s.h.world().roots();
  EXPECT_EQ(effects.back()->name(), "Sparkle");
  EXPECT_EQ(effects.back()->position(), glm::vec3(0.0f, 2.0f, 5.0f));
}

// Falcon starts one level below its maximum of 3, so a single upgrade reaches it. The balance is
// far above any price here, which leaves the level as the only reason for the second upgrade to be
// turned down.
TEST(ShipSelection, AtItsMaximumLevelAShipIsMaxedAndCannotBeUpgraded) {
  ShipScreen s;
  write(s.store(), Keys::Sparkz(), 100000.0f);
  s.h.frames(1);
  s.screen->Upgrade();  // level 2 → 3, the maximum
  s.h.frames(1);
  EXPECT_EQ(s.text("UpgradeText"), "maxed");
  EXPECT_EQ(s.text("Level"), "3");
  EXPECT_FALSE(s.shown("UpgradeCostPanel"));
  EXPECT_FALSE(s.shown("MaxedOut"));
  const float before = s.sparkz();
  // At the maximum the press brings up the notice and neither charges nor raises the level.
  s.screen->Upgrade();
  EXPECT_TRUE(s.shown("MaxedOut"));
  EXPECT_EQ(s.sparkz(), before);
  EXPECT_EQ(read(s.store(), Keys::PlayerLevel(0)), 3.0f);
}

// Two fingers in one frame, one on a page button: the other press acts on the ship whose card was
// shown, whichever click comes first, and the page shows the next card afterwards.
TEST(ShipSelection, APressInTheFrameOfAPageActsOnTheShipThatWasShown) {
  using Press = void (ShipSelection::*)();
  // Each row would end differently if the second press acted on the new card. Had "next, then buy"
  // acted on Raven, 4000 would be gone and raven_bought would be 1. An upgrade meant for Falcon,
  // level 2, must cost 1950 and leave it at level 3.
  const struct {
    const char* name;
    bool from_hornet;  // the card shown before the frame: Hornet (for sale), else Falcon (owned)
    Press first, second;
    float sparkz;  // left of 10000
    int falcon_level, hornet_bought, raven_bought, selected;
  } cases[] = {
      {"next, then upgrade", false, &ShipSelection::toggleright, &ShipSelection::Upgrade,
       10000.0f - 1950.0f, 3, 0, 0, 0},
      {"upgrade, then next", false, &ShipSelection::Upgrade, &ShipSelection::toggleright,
       10000.0f - 1950.0f, 3, 0, 0, 0},
      {"previous, then upgrade", false, &ShipSelection::toggleleft, &ShipSelection::Upgrade,
       10000.0f - 1950.0f, 3, 0, 0, 0},
      {"next, then buy", true, &ShipSelection::toggleright, &ShipSelection::Buy, 10000.0f - 1200.0f,
       2, 1, 0, 0},
      {"next, then equip", false, &ShipSelection::toggleright, &ShipSelection::equipbutton,
       10000.0f, 2, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShipScreen s;
    write(s.store(), Keys::Sparkz(), 10000.0f);
    s.h.frames(1);
    if (c.from_hornet) {
      s.screen->toggleright();
      s.h.frames(1);
    }
    (s.screen->*c.first)();
    (s.screen->*c.second)();
    // The store is read before another frame runs, since both presses have to be settled against
    // the old card by then. Only the frame at the end brings in the new page.
    const sky::PrefStore& st = s.store();
    EXPECT_EQ(s.sparkz(), c.sparkz);
    EXPECT_EQ(read(st, Keys::PlayerLevel(0)), static_cast<float>(c.falcon_level));
    EXPECT_EQ(read(st, Keys::ShipBought(1)), c.hornet_bought);
    EXPECT_EQ(read(st, Keys::ShipBought(2)), c.raven_bought);
    EXPECT_EQ(read(st, Keys::ShipSelected()), c.selected);
    s.h.frames(1);
    EXPECT_NE(s.text("ShipName"), c.from_hornet ? "Hornet" : "Falcon") << "the page took effect";
  }
}

// Whatever the buttons show, each operation checks the shown ship's stored state when it pays.
TEST(ShipSelection, OnlyAnOwnedShipIsUpgradedOrEquipped) {
  ShipScreen s;
  write(s.store(), Keys::Sparkz(), 10000.0f);
  s.h.frames(1);
  s.screen->toggleright();  // Hornet, for sale
  s.h.frames(1);
  s.store().clear_changed();
  // An upgrade or equip press on a ship that is not owned does nothing at all: no key changes, no
  // notice and no sound.
  s.screen->Upgrade();
  s.screen->equipbutton();
  EXPECT_TRUE(s.store().changed_keys().empty());
  EXPECT_FALSE(s.shown("MaxedOut"));
  EXPECT_EQ(s.cues.plays("PowerUp"), 0);

  // No frame runs between these three calls. The upgrade and the equip succeed only because each
  // reads the ownership that Buy has just stored, not what the last drawn card showed. Hornet is
  // at level 1, so the upgrade costs 975.
  s.screen->Buy();
  s.screen->Upgrade();
  s.screen->equipbutton();
  EXPECT_EQ(s.sparkz(), 10000.0f - 1200.0f - 975.0f);
  EXPECT_EQ(read(s.store(), Keys::PlayerLevel(1)), 2.0f);
  EXPECT_EQ(read(s.store(), Keys::ShipSelected()), 1);
}

// Once a ship has saved keys, they win over the values authored on its model. The price follows
// the stored level, 975 * 3 = 2925 out of 3000, and the new stats build on the stored ones: speed
// 29 + 2 and damage 50 + 5.
TEST(ShipSelection, AShipWithSavedKeysCarriesOnFromTheStoredState) {
  ShipScreen s;
  sky::PrefStore& st = s.store();
  // Hornet was bought and raised to level 3 in an earlier session; its model is authored at 1.
  write(st, Keys::ShipName(1), "Hornet");
  write(st, Keys::PlayerSpeed(1), 29.0f);
  write(st, Keys::PlayerDamage(1), 50.0f);
  write(st, Keys::PlayerHealth(1), 1520.0f);
  write(st, Keys::PlayerAbility(1), 9.0f);
  write(st, Keys::PlayerLevel(1), 3.0f);
  write(st, Keys::PlayerMaxLevel(1), 5.0f);
  write(st, Keys::ShipCost(1), 1200.0f);
  write(st, Keys::ShipBought(1), 1);
  write(st, Keys::Sparkz(), 3000.0f);
  s.h.frames(1);
  // Showing the card is the moment at which the model's authored level 1 could overwrite the saved
  // 3, hence the check on the stored level before any upgrade.
  s.screen->toggleright();
  s.h.frames(2);
  EXPECT_EQ(read(st, Keys::PlayerLevel(1)), 3.0f);  // showing the ship lowered nothing
  s.screen->Upgrade();
  EXPECT_EQ(read(st, Keys::Sparkz()), 3000.0f - 975.0f * 3.0f);
  EXPECT_EQ(read(st, Keys::PlayerLevel(1)), 4.0f);
  EXPECT_EQ(read(st, Keys::PlayerSpeed(1)), 31.0f);
  EXPECT_EQ(read(st, Keys::PlayerDamage(1)), 55.0f);
}

// These calls raise each stat by the same amount as a paid upgrade, but on the model in memory
// only. Falcon goes from 30 to 35 damage and from level 2 to 3 while its saved keys keep the old
// values.
TEST(ShipSelection, SingleStepsRaiseTheDisplayedModelWithoutPayingOrSaving) {
  ShipScreen s;
  write(s.store(), Keys::Sparkz(), 500.0f);
  s.h.frames(1);
  s.store().clear_changed();
  s.screen->PlayerDamageUpgrade();
  s.screen->PlayerSpeedUpgrade();
  s.screen->PlayerHealthUpgrade();
  s.screen->PlayerAbilityUpgrade();
  s.screen->PlayerLevelUpgrade();
  const modelShip& falcon = *s.models[0];
  EXPECT_EQ(falcon._Damage, 35.0f);
  EXPECT_EQ(falcon._Speed, 22.0f);
  EXPECT_EQ(falcon._Health, 1010.0f);
  EXPECT_EQ(falcon._AbilityDuration, 6.5f);
  EXPECT_EQ(falcon._level, 3.0f);
  EXPECT_TRUE(s.store().changed_keys().empty());
}

// ShipSelected is never written before the first checks, and a missing index reads as 0, so Falcon
// counts as equipped both on the ship screen and on the home menu. The menu is a separate object
// that shares only the store with the screen.
TEST(ShipSelection, AFreshInstallEquipsShipZeroEverywhere) {
  ShipScreen s;
  auto& home = s.h.create("HomeShips");
  for (const char* name : {"Falcon", "Hornet", "Raven"}) s.h.create(name, home.ref());
  home.add<HomeMenuShip>();
  s.h.frames(1);
  EXPECT_EQ(s.text("EquipText"), "Equipped");
  EXPECT_EQ(read(s.store(), Keys::PlayerSpeed(0)), 20.0f);  // seeded for the next mission
  EXPECT_TRUE(home.child(0)->active());
  EXPECT_FALSE(home.child(1)->active());

  write(s.store(), Keys::Sparkz(), 1200.0f);
  s.screen->toggleright();
  s.h.frames(1);
  EXPECT_EQ(s.text("EquipText"), "Equip");
  s.screen->Buy();
  // Equipping only writes the index. The button text and the home menu both pick it up from the
  // store on the next frame.
  s.screen->equipbutton();
  s.h.frames(1);
  EXPECT_EQ(read(s.store(), Keys::ShipSelected()), 1);
  EXPECT_EQ(s.text("EquipText"), "Equipped");
  EXPECT_FALSE(home.child(0)->active());
  EXPECT_TRUE(home.child(1)->active());
}

// An index that names no ship is a damaged value: the first owned ship flies, with a warning.
TEST(ShipActiveManager, AMissionShowsOnlyTheEquippedShipOrTheFirstOwned) {
  // With three ships the valid indices are 0 to 2. A valid index is shown even when that ship is
  // not owned. An index outside the range falls back to the lowest owned ship, so 3 with only ship
  // 2 owned shows ship 2, and to ship 0 when none is owned.
  const struct {
    int selected;
    std::vector<int> owned;
    size_t shown;
    const char* warning;  // "" for none
  } cases[] = {
      {0, {}, 0, ""},
      {2, {}, 2, ""},
      {2, {0}, 2, ""},  // equipped, not owned: shown as stored
      {-1,
       {0, 1},
       0,
       "\"ShipSelected\" is -1, which names none of the 3 ships of 'Ships': "
       "showing ship 0, the first owned"},
      {3,
       {2},
       2,
       "\"ShipSelected\" is 3, which names none of the 3 ships of 'Ships': "
       "showing ship 2, the first owned"},
      {-7,
       {},
       0,
       "\"ShipSelected\" is -7, which names none of the 3 ships of 'Ships': "
       "showing ship 0, the first (none is owned)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    sky::Harness h;
    sky::PrefStore& store = h.world().store();
    // A selection of 0 is left unwritten, so the first row covers a store without the key.
    if (c.selected) write(store, Keys::ShipSelected(), c.selected);
    for (int i : c.owned) write(store, Keys::ShipBought(i), 1);
    auto& ships = h.create("Ships");
    for (const char* name : {"Falcon", "Hornet", "Raven"}) h.create(name, ships.ref());
    ships.add<ShipActiveManager>();
    h.frames(1);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ships.child(i)->active(), i == c.shown) << i;
    const auto& lines = h.log().lines();
    if (*c.warning) {
      EXPECT_TRUE(h.log().contains(sky::LogLevel::warning, c.warning));
    } else {
      EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const sky::LogLine& l) {
        return l.level == sky::LogLevel::warning;
      }));
    }
    // The fallback decides only what is displayed. The damaged index stays in the store as it was.
    EXPECT_EQ(read(store, Keys::ShipSelected()), c.selected) << "the stored value is kept";
  }
}

// The home menu checks every frame but says so once; the ship screen calls the same ship equipped.
TEST(HomeMenuShip, ADamagedIndexIsReportedOnceAndTheScreenAgrees) {
  ShipScreen s;
  write(s.store(), Keys::ShipSelected(), -1);
  auto& home = s.h.create("HomeShips");
  for (const char* name : {"Falcon", "Hornet", "Raven"}) s.h.create(name, home.ref());
  home.add<HomeMenuShip>();
  // Five frames with a bad index would give five warnings if each check reported it. The count
  // below covers the whole log, so the ship screen must not add a warning of its own either.
  s.h.frames(5);
  EXPECT_TRUE(home.child(0)->active());
  EXPECT_EQ(s.text("EquipText"), "Equipped");
  const auto& lines = s.h.log().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const sky::LogLine& l) { return l.level == sky::LogLevel::warning; }),
            1);
}

}  // namespace
}  // namespace skylance
