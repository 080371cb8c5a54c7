// The economy as content authors write it: the energy, the shops, the free-coins offer, the
// balance labels and the ship catalogue, every field under its content name, the buttons bound to
// their operations, and the authoring checks that reject a broken menu at load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../content_fixture.h"
#include "economy_scene.h"
#include "engine/ui/label.h"
#include "game/core/PrefKeys.h"
#include "game/economy/EnergyManager.h"

namespace skylance {
namespace {

using content_test::click;
using content_test::content_names;

// Run-time fields are written too, with their start values: a scene dump read back in must load.
constexpr const char* kMenu = R"({
  "templates": [{"name": "Sparkle"}],
  "objects": [
    {"name": "Hud", "children": [
      {"name": "EnergyBar", "components": [{"type": "Image"}]},
      {"name": "HudBar", "components": [{"type": "Image"}]},
      {"name": "HudTime", "components": [{"type": "Label"}]},
      {"name": "Coins", "components": [{"type": "Label"}]},
      {"name": "Gems", "components": [{"type": "Label"}]},
      {"name": "ShipName", "components": [{"type": "Label"}]},
      {"name": "Level", "components": [{"type": "Label"}]},
      {"name": "Equip", "components": [{"type": "Label"}]},
      {"name": "SpeedBar", "components": [{"type": "Slider"}]}]},
    {"name": "Offers", "children": [{"name": "Reward"}, {"name": "Refill"}]},
    {"name": "FreeOffer"}, {"name": "CoinsAdded"}, {"name": "NotEnoughGems"},
    {"name": "NotEnoughCoins"}, {"name": "Maxed", "active": false}, {"name": "EffectSpot"},
    {"name": "BuyShip"}, {"name": "UpgradeShip"}, {"name": "EquipShip"},
    {"name": "Energy", "components": [
      {"type": "EnergyManager", "EnergyBar": "/Hud/EnergyBar", "TotalEnergy": 125,
       "CurrentEnergy": 125, "TimeCount": "", "seconds": 720, "EnergyIsFull": false,
       "EnergyRewardButton": "/Offers/Reward", "EnergyPanel": "/Offers",
       "EnergyRefillButton": "/Offers/Refill"}]},
    {"name": "EnergyHud", "components": [
      {"type": "EnergyPanel", "EnergyBar": "/Hud/HudBar", "currentEnergy": 0, "TotalEnergy": 125,
       "TimeText": "/Hud/HudTime", "Time": "", "energymanager": null}]},
    {"name": "FreeCoins", "components": [
      {"type": "FreeCoinButton", "HasSeenRewardAd": false, "Coins": 0, "FreeCoinsAmount": 250,
       "RewardButton": "/FreeOffer", "CoinsAddedPanel": "/CoinsAdded"}]},
    {"name": "CoinShop", "components": [
      {"type": "CoinShop", "InbuttonSparkCost": 0, "SparksToAdd": 0, "currentSparks": 0,
       "currentgems": 0, "Gemcost": 0, "GemAmount": [10, 25, 60, 150],
       "NotEnoughGems": "/NotEnoughGems"}]},
    {"name": "GemShop", "components": [{"type": "GemShop", "TotalGems": 0, "GemsBought": 0}]},
    {"name": "Keepers", "components": [
      {"type": "CoinKeeper", "SparkzText": "/Hud/Coins", "TotalSparkz": 0},
      {"type": "GemKeeper", "Gemtext": "/Hud/Gems", "TotalGem": 0}]},
    {"name": "Ships", "components": [
      {"type": "ShipSelection", "Damage": 0, "Speed": 0, "AbilityDuration": 0, "Health": 0,
       "Cost": 0, "level": 0, "MaxDamage": 200, "MaxSpeed": 50, "MaxHealth": 5000,
       "MaxAbilityDuration": 25, "BaseCost": 650, "SpeedSlider": "/Hud/SpeedBar",
       "DamageSlider": null, "AbilityDurationSlider": null, "HealthSlider": null,
       "DamageCount": null, "SpeedCount": null, "AbilityDurationCount": null,
       "HealthCount": null, "CostCount": null, "levelCount": "/Hud/Level",
       "equiptext": "/Hud/Equip", "UpgradeText": null, "ShipNameText": "/Hud/ShipName",
       "currentUpgradeCostText": null, "CurrentUpgradeCostPanel": null,
       "UpgradeButton": "/UpgradeShip", "EquipButton": "/EquipShip", "BuyButton": "/BuyShip",
       "NotEnoughCoinPanel": "/NotEnoughCoins", "MaxedOut": "/Maxed",
       "EffectSpawnPosition": "/EffectSpot", "UpgradeEffect": "#Sparkle"},
      {"type": "ShipUpgrade"}],
     "children": [
      {"name": "Falcon", "components": [{"type": "modelShip", "_Speed": 20, "_Damage": 30,
        "_Health": 1000, "_AbilityDuration": 5, "_index": 0, "_level": 1, "_Cost": 0,
        "_Bought": 1, "_maxlevel": 5, "Name": "Falcon"}]},
      {"name": "Hornet", "components": [{"type": "modelShip", "_Speed": 25, "_Damage": 40,
        "_Health": 1500, "_AbilityDuration": 6, "_index": 1, "_level": 1, "_Cost": 1200,
        "_Bought": 0, "_maxlevel": 5, "Name": "Hornet"}]}]},
    {"name": "HomeShips", "components": [{"type": "HomeMenuShip", "shiplist": [], "ShipIndex": 0}],
     "children": [{"name": "Falcon"}, {"name": "Hornet"}]},
    {"name": "Buttons", "children": [
      {"name": "Pack1", "components": [{"type": "Button", "on_click": [
        {"target": "/CoinShop", "component": "CoinShop", "operation": "BuySparks1",
         "argument": 500}]}]},
      {"name": "Gems", "components": [{"type": "Button", "on_click": [
        {"target": "/GemShop", "component": "GemShop", "operation": "BuyGems", "argument": 30},
        {"target": "/GemShop", "component": "GemShop", "operation": "BuyComboPack",
         "argument": 100}]}]},
      {"name": "EnergyPlus", "components": [{"type": "Button", "on_click": [
        {"target": "/Energy", "component": "EnergyManager", "operation": "EnergyPlusButton"}]}]},
      {"name": "Next", "components": [{"type": "Button", "on_click": [
        {"target": "/Ships", "component": "ShipSelection", "operation": "toggleright"}]}]},
      {"name": "BuyEquip", "components": [{"type": "Button", "on_click": [
        {"target": "/Ships", "component": "ShipSelection", "operation": "Buy"},
        {"target": "/Ships", "component": "ShipSelection", "operation": "equipbutton"},
        {"target": "/Ships", "component": "ShipSelection", "operation": "Upgrade"}]}]}]}
  ]})";

// Walks one player through a whole session in a single world. Every balance checked near the end
// depends on the clicks before it, so moving or dropping a step changes the expected numbers
// further down.
TEST(EconomyContent, AnAuthoredMenuLoadsAndTrades) {
  // The wall clock stands at kToday for the whole test, because advance_clock is not called here.
  // Time-based energy therefore cannot shift between the checks.
  economy_test::ClockedWorld scene;
  sky::World& w = scene.h.world();
  // Both balances go into the store before the menu is built. The authored TotalGem and
  // TotalSparkz are 0, so what the shops can spend has to come from these keys. 10 Gems is the
  // price of the first pack, and 3000 Sparkz plus that pack covers the ship and its upgrade.
  write(w.store(), Keys::Gems(), 10.0f);
  write(w.store(), Keys::Sparkz(), 3000.0f);
  // A failed build has to stop the test here, since the lines below follow the results of find and
  // get without checking them for null.
  ASSERT_TRUE(content_test::build(kMenu, w));
  // One frame lets the components start, so the checks below see what they made of the authored
  // data and not the raw fields.
  scene.h.frames(1);

  // The test writes no energy key, so a new player's stored energy must come out equal to the
  // authored TotalEnergy of 125. The time label then reads "Full" instead of a countdown.
  EXPECT_EQ(read(w.store(), Keys::CurrentEnergy()), 125.0f);
  EXPECT_EQ(w.find("Hud/HudTime")->get<sky::Label>()->text, "Full");
  // kMenu does not mark Offers as inactive, so the panel was hidden by the code at start. This
  // also gives the later check after EnergyPlus its meaning: that click must open the panel.
  EXPECT_FALSE(w.find("Offers")->active());
  // Falcon has _index 0 and is authored with _Bought 1, so with no selection in the store it is
  // both the ship on show and the equipped one.
  EXPECT_EQ(w.find("Hud/ShipName")->get<sky::Label>()->text, "Falcon");
  EXPECT_EQ(w.find("Hud/Equip")->get<sky::Label>()->text, "Equipped");
  // Both home ships are authored active and shiplist is authored empty, yet exactly the selected
  // child stays on. The home menu has to work from its children, in the order that matches the
  // ship indices.
  EXPECT_TRUE(w.find("HomeShips/Falcon")->active());
  EXPECT_FALSE(w.find("HomeShips/Hornet")->active());

  // The price is GemAmount[0] = 10 and the button's argument is the 500 Sparkz to add. Gems go
  // from 10 to 0 and Sparkz from 3000 to 3500. The balance equals the price, so a shop that
  // demanded more Gems than the price would fail here.
  ASSERT_TRUE(click(w, "Buttons/Pack1"));  // exactly 10 Gems for pack 1
  // One button with two bindings: BuyGems adds 30 and BuyComboPack adds 100, so this single click
  // takes Gems from 0 to 130. It shows that a click runs the whole on_click list and hands each
  // operation its own argument.
  ASSERT_TRUE(click(w, "Buttons/Gems"));
  ASSERT_TRUE(click(w, "Buttons/EnergyPlus"));
  EXPECT_TRUE(w.find("Offers")->active());
  // Moves the selection from index 0 to index 1. This must come before BuyEquip, whose operations
  // act on the ship on show.
  ASSERT_TRUE(click(w, "Buttons/Next"));
  scene.h.frames(1);
  EXPECT_EQ(w.find("Hud/ShipName")->get<sky::Label>()->text, "Hornet");
  // The three bindings depend on their order: Hornet is authored with _Bought 0, so it has to be
  // bought before it can be equipped and upgraded within the same click.
  ASSERT_TRUE(click(w, "Buttons/BuyEquip"));  // 1200, equipped, then 975 for level 2
  scene.h.frames(1);
  // The sum is spelled out by step: 3000 + 500 from the pack is 3500, less 1200 for Hornet's _Cost
  // and 975 for the upgrade, which leaves 1325. A wrong total can be matched to the step that was
  // skipped or charged twice.
  EXPECT_EQ(read(w.store(), Keys::Sparkz()), 3500.0f - 1200.0f - 975.0f);
  // 10 - 10 + 30 + 100 = 130. If the pack had not been charged, this would read 140.
  EXPECT_EQ(read(w.store(), Keys::Gems()), 130.0f);
  // No click names adverts: the flag is a side effect of buying Gems through the second button.
  EXPECT_EQ(read(w.store(), Keys::NoAds()), 1);
  // The store keeps the ship's _index, not its name, so 1 stands for Hornet. The level key below
  // is built from the same index, and changing _index in content would detach a ship from its
  // saved progress.
  EXPECT_EQ(read(w.store(), Keys::ShipSelected()), 1);
  EXPECT_EQ(read(w.store(), Keys::PlayerLevel(1)), 2.0f);
  // The labels are checked as well as the store, because a purchase could be saved correctly while
  // the HUD still showed the old balance. Whole numbers are shown without decimals although the
  // stored values are floats.
  EXPECT_EQ(w.find("Hud/Coins")->get<sky::Label>()->text, "1325");
  EXPECT_EQ(w.find("Hud/Gems")->get<sky::Label>()->text, "130");
  EXPECT_EQ(w.find("Hud/Level")->get<sky::Label>()->text, "2");
  // The home menu follows the newly equipped ship within the same frame, without being rebuilt.
  EXPECT_TRUE(w.find("HomeShips/Hornet")->active());
  // The upgrade effect appears as a copy of the Sparkle template at the end of the root list. Code
  // that added another root after the upgrade would make this check fail.
  EXPECT_EQ(w.roots().back()->name(), "Sparkle");
}

// Each check names the object and the field, so the author finds the slip.
TEST(EconomyContent, BrokenCatalogueAndShopDataAreRejectedAtLoad) {
  // Each row is one component on its own. The error texts speak of '/Thing', a name that no row
  // contains, so the helper supplies the object around it.
  const struct {
    // A fragment with just the fields that matter to the row. Leaving GemAmount out counts as an
    // empty list and is refused like a short one, since each of the four BuySparks operations
    // needs its price.
    const char* component;
    // The full message, not a part of it, so rewording a check in the game code means editing this
    // table too. The level of 0.5 is here because it is above 0 and still below the limit of 1,
    // which a test for positive values would let through.
    const char* error;
  } cases[] = {
      {R"({"type": "CoinShop", "GemAmount": [10, 25, 60]})",
       "object '/Thing': field 'GemAmount' of CoinShop must hold the 4 pack prices, has 3"},
      {R"({"type": "CoinShop"})",
       "object '/Thing': field 'GemAmount' of CoinShop must hold the 4 pack prices, has 0"},
      {R"({"type": "modelShip", "_index": 2, "_level": 0})",
       "object '/Thing': field '_level' of modelShip must be at least 1"},
      {R"({"type": "modelShip", "_level": 0.5})",
       "object '/Thing': field '_level' of modelShip must be at least 1"},
      {R"({"type": "EnergyManager", "seconds": 0})",
       "object '/Thing': field 'seconds' of EnergyManager must be at least 1"},
  };
  for (const auto& c : cases) content_test::expect_rejected(c.component, c.error);
}

// Content files name the economy's types, fields and operations; a rename must show up here.
TEST(EconomyContent, EveryEconomyTypeIsRegisteredWithItsContentNames) {
  // Operations are listed with the kind of argument they take, while fields carry no suffix.
  // Changing an operation from no argument to a number therefore fails here as well, as it would
  // break buttons already authored.
  const std::string none = "(none)", real = "(real)";
  const struct {
    const char* type;
    // Compared as a whole and in order: fields first, then operations. A new, removed or reordered
    // entry in the registration needs the same change here. ShipActiveManager does not occur in
    // kMenu, so this table is its one check in this test file.
    std::vector<std::string> names;
  } cases[] = {
      {"EnergyManager",
       {"EnergyBar", "TotalEnergy", "CurrentEnergy", "TimeCount", "seconds", "EnergyIsFull",
        "EnergyRewardButton", "EnergyPanel", "EnergyRefillButton", "ShowRewardedAd" + none,
        "EnergyRefill" + none, "EnergyPlusButton" + none, "Close" + none}},
      {"EnergyPanel",
       {"EnergyBar", "currentEnergy", "TotalEnergy", "TimeText", "Time", "energymanager"}},
      {"FreeCoinButton",
       {"HasSeenRewardAd", "Coins", "FreeCoinsAmount", "RewardButton", "CoinsAddedPanel",
        "ShowRewardedAd" + none, "Close" + none}},
      {"CoinShop",
       {"InbuttonSparkCost", "SparksToAdd", "currentSparks", "currentgems", "Gemcost", "GemAmount",
        "NotEnoughGems", "BuySparks1" + real, "BuySparks2" + real, "BuySparks3" + real,
        "BuySparks4" + real, "back" + none}},
      {"GemShop", {"TotalGems", "GemsBought", "BuyGems" + real, "BuyComboPack" + real}},
      {"CoinKeeper", {"SparkzText", "TotalSparkz", "RefreshCoin" + none}},
      {"GemKeeper", {"Gemtext", "TotalGem", "RefreshCoin" + none}},
      {"modelShip",
       {"_Speed", "_Damage", "_Health", "_AbilityDuration", "_index", "_level", "_Cost", "_Bought",
        "_maxlevel", "Name"}},
      {"ShipSelection",
       {"Damage",
        "Speed",
        "AbilityDuration",
        "Health",
        "Cost",
        "level",
        "MaxDamage",
        "MaxSpeed",
        "MaxHealth",
        "MaxAbilityDuration",
        "BaseCost",
        "SpeedSlider",
        "DamageSlider",
        "AbilityDurationSlider",
        "HealthSlider",
        "DamageCount",
        "SpeedCount",
        "AbilityDurationCount",
        "HealthCount",
        "CostCount",
        "levelCount",
        "equiptext",
        "UpgradeText",
        "ShipNameText",
        "currentUpgradeCostText",
        "CurrentUpgradeCostPanel",
        "UpgradeButton",
        "EquipButton",
        "BuyButton",
        "NotEnoughCoinPanel",
        "MaxedOut",
        "EffectSpawnPosition",
        "UpgradeEffect",
        "toggleleft" + none,
        "toggleright" + none,
        "Buy" + none,
        "equipbutton" + none,
        "Upgrade" + none,
        "Back" + none,
        "PlayerLevelUpgrade" + none,
        "PlayerDamageUpgrade" + none,
        "PlayerAbilityUpgrade" + none,
        "PlayerHealthUpgrade" + none,
        "PlayerSpeedUpgrade" + none}},
      {"ShipActiveManager", {"shiplist", "ShipIndex"}},
      {"HomeMenuShip", {"shiplist", "ShipIndex"}},
      {"ShipUpgrade", {"Upgrade" + none, "Buy" + none}},
  };
  for (const auto& c : cases) {
    // Puts the type name into the failure output, as the two lists alone would not say which type
    // they belong to.
    SCOPED_TRACE(c.type);
    // EXPECT lets the loop go on, so one run reports each type whose names differ.
    EXPECT_EQ(content_names(c.type), c.names);
  }
}

}  // namespace
}  // namespace skylance
