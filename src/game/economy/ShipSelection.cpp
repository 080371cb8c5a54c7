/*
 * Drives the ship screen from two indices: paging moves index and swaps the visible child, and the
 * next refresh copies it into shown, which the buttons act on. Each frame reads the store again
 * into fields, labels and bars, so a purchase needs no redraw of its own. Buy, equipbutton and
 * Upgrade go through shown_model, which syncs the model with the store before they test ownership.
 * Buy and Upgrade then take the price from the balance, change the model and save it, in that
 * order.
 */
#include "game/economy/ShipSelection.h"

#include "engine/ui/number_text.h"
#include "game/core/Panels.h"
#include "game/core/PrefKeys.h"
#include "game/economy/EquippedShip.h"

namespace skylance {

namespace {
void show_text(const sky::Ref<sky::Label>& label, const std::string& text) {
  if (label) label->set_text(text);
}

// The bar gets a fraction and the label the raw value: damage 150 of 200 sets 0.75 and prints 150.
// The maximum must not be 0. Setting without notify keeps a refresh from reaching the slider's
// listeners as a change.
void show_stat(const sky::Ref<sky::Slider>& bar, const sky::Ref<sky::Label>& count, float value,
               float maximum) {
  if (bar) bar->set_value_without_notify(value / maximum);
  show_text(count, sky::shortest_text(value));
}
}  // namespace

// The upgrade table: level +1, damage +5, ability duration +1.5 s, hull +10, speed +2.
const ShipSelection::UpgradeStep ShipSelection::kUpgradeSteps[5] = {
    {&modelShip::_level, 1.0f, &ShipSelection::playerlevel},
    {&modelShip::_Damage, 5.0f, &ShipSelection::playerDamage},
    {&modelShip::_AbilityDuration, 1.5f, &ShipSelection::playerAbility},
    {&modelShip::_Health, 10.0f, &ShipSelection::playerHealth},
    {&modelShip::_Speed, 2.0f, &ShipSelection::playerSpeed},
};

void ShipSelection::reflect(sky::Fields& f) {
  f("Damage", Damage);
  f("Speed", Speed);
  f("AbilityDuration", AbilityDuration);
  f("Health", Health);
  f("Cost", Cost);
  f("level", level);
  f("MaxDamage", MaxDamage);
  f("MaxSpeed", MaxSpeed);
  f("MaxHealth", MaxHealth);
  f("MaxAbilityDuration", MaxAbilityDuration);
  f("BaseCost", BaseCost);
  f("SpeedSlider", SpeedSlider);
  f("DamageSlider", DamageSlider);
  f("AbilityDurationSlider", AbilityDurationSlider);
  f("HealthSlider", HealthSlider);
  f("DamageCount", DamageCount);
  f("SpeedCount", SpeedCount);
  f("AbilityDurationCount", AbilityDurationCount);
  f("HealthCount", HealthCount);
  f("CostCount", CostCount);
  f("levelCount", levelCount);
  f("equiptext", equiptext);
  f("UpgradeText", UpgradeText);
  f("ShipNameText", ShipNameText);
  f("currentUpgradeCostText", currentUpgradeCostText);
  f("CurrentUpgradeCostPanel", CurrentUpgradeCostPanel);
  f("UpgradeButton", UpgradeButton);
  f("EquipButton", EquipButton);
  f("BuyButton", BuyButton);
  f("NotEnoughCoinPanel", NotEnoughCoinPanel);
  f("MaxedOut", MaxedOut);
  f("EffectSpawnPosition", EffectSpawnPosition);
  f("UpgradeEffect", UpgradeEffect);
  f.op("toggleleft", &ShipSelection::toggleleft);
  f.op("toggleright", &ShipSelection::toggleright);
  f.op("Buy", &ShipSelection::Buy);
  f.op("equipbutton", &ShipSelection::equipbutton);
  f.op("Upgrade", &ShipSelection::Upgrade);
  f.op("Back", &ShipSelection::Back);
  f.op("PlayerLevelUpgrade", &ShipSelection::PlayerLevelUpgrade);
  f.op("PlayerDamageUpgrade", &ShipSelection::PlayerDamageUpgrade);
  f.op("PlayerAbilityUpgrade", &ShipSelection::PlayerAbilityUpgrade);
  f.op("PlayerHealthUpgrade", &ShipSelection::PlayerHealthUpgrade);
  f.op("PlayerSpeedUpgrade", &ShipSelection::PlayerSpeedUpgrade);
}

void ShipSelection::on_start() {
  audioManager = find_audio_manager(world());
  set_shown(NotEnoughCoinPanel, false);
  // A child's position in this list is the index used in its store keys, so reordering the
  // children would pair ships with other ships' stats.
  shiplist = object().children();
  for (const sky::Ref<sky::Object>& ship : shiplist) set_shown(ship, false);
  index = shown = 0;
  if (!shiplist.empty()) set_shown(shiplist[0], true);
}

void ShipSelection::on_frame() {
  // The price label shows the price worked out in the frame before.
  show_text(currentUpgradeCostText, sky::shortest_text(CurrentUpgradeCost));
  StatsRefresh();
  equippedRefresh();
  MaxedRefresh();
  playerstatsRefresh();
  playerlevelRefresh();
}

void ShipSelection::StatsRefresh() {
  const sky::PrefStore& s = world().store();
  // playerlevel was read by the previous frame's last refresh step. At level 2 the price is 650 ×
  // 2 × 1.5 = 1950.
  CurrentUpgradeCost = BaseCost * playerlevel * 1.5f;
  ShipName = read(s, Keys::ShipName(index));
  show_text(ShipNameText, ShipName);
  Damage = read(s, Keys::PlayerDamage(index));
  Speed = read(s, Keys::PlayerSpeed(index));
  Health = read(s, Keys::PlayerHealth(index));
  AbilityDuration = read(s, Keys::PlayerAbility(index));
  show_stats();
  Cost = read(s, Keys::ShipCost(index));
  show_text(CostCount, sky::shortest_text(Cost));
  level = read(s, Keys::PlayerLevel(index));
  show_text(levelCount, sky::shortest_text(level));
  buyValue = read(s, Keys::ShipBought(index));
  // From here on the buttons act on this ship. This must come before find_displayed, which picks
  // the model by shown.
  shown = index;
  find_displayed();
  // The price comes from the model, not the store.
  if (const modelShip* model = _shipdata.get()) ShipCost = model->_Cost;
  set_shown(BuyButton, buyValue != 1);
  set_shown(UpgradeButton, buyValue == 1);
  set_shown(EquipButton, buyValue == 1);
}

void ShipSelection::show_stats() {
  show_stat(DamageSlider, DamageCount, Damage, MaxDamage);
  show_stat(SpeedSlider, SpeedCount, Speed, MaxSpeed);
  show_stat(HealthSlider, HealthCount, Health, MaxHealth);
  show_stat(AbilityDurationSlider, AbilityDurationCount, AbilityDuration, MaxAbilityDuration);
}

void ShipSelection::equippedRefresh() {
  equippedIndex = equipped_ship(world().store(), static_cast<int>(shiplist.size())).index;
  show_text(equiptext, equippedIndex == index ? "Equipped" : "Equip");
}

void ShipSelection::MaxedRefresh() {
  const sky::PrefStore& s = world().store();
  Bought = read(s, Keys::ShipBought(index));
  if (Bought != 1) {
    set_shown(BuyButton, true);
    // A ship not owned has no upgrade to price: its own price is what the screen shows.
    set_shown(CurrentUpgradeCostPanel, false);
    return;
  }
  set_shown(UpgradeButton, true);
  set_shown(EquipButton, true);
  set_shown(BuyButton, false);
  playerMaxLevel = read(s, Keys::PlayerMaxLevel(index));
  playerlevel = read(s, Keys::PlayerLevel(index));
  // Strictly below: level 4 of 5 offers an upgrade with its price, while 5 of 5 reads "maxed" and
  // hides the price panel. The button stays visible, and Upgrade answers a press with MaxedOut.
  const bool below_max = playerlevel < playerMaxLevel;
  show_text(UpgradeText, below_max ? "upgrade" : "maxed");
  set_shown(CurrentUpgradeCostPanel, below_max);
}

void ShipSelection::playerstatsRefresh() {
  const sky::PrefStore& s = world().store();
  // One read fills both the public stat and its player copy, so the two agree with the store again
  // after raise has mirrored a new value.
  Health = playerHealth = read(s, Keys::PlayerHealth(index));
  Damage = playerDamage = read(s, Keys::PlayerDamage(index));
  AbilityDuration = playerAbility = read(s, Keys::PlayerAbility(index));
  Speed = playerSpeed = read(s, Keys::PlayerSpeed(index));
  show_stats();
}

void ShipSelection::playerlevelRefresh() {
  playerlevel = read(world().store(), Keys::PlayerLevel(index));
  show_text(levelCount, sky::shortest_text(playerlevel));
}

// Goes by shown, not index, and replaces both references every time: an entry without a model
// empties _shipdata instead of leaving the previous ship's model to be charged or raised.
void ShipSelection::find_displayed() {
  // The displayed entry is this screen's own child; its model is on it or below it.
  _Player = shown < static_cast<int>(shiplist.size()) ? shiplist[static_cast<size_t>(shown)]
                                                      : sky::Ref<sky::Object>();
  const modelShip* model = _Player ? _Player->get_in_children<modelShip>(true) : nullptr;
  _shipdata = model ? model->ref_as<modelShip>() : sky::Ref<modelShip>();
}

void ShipSelection::page(int direction) {
  play_cue(audioManager, "Button");
  if (shiplist.empty()) return;
  const int count = static_cast<int>(shiplist.size());
  set_shown(shiplist[static_cast<size_t>(index)], false);
  // Adding count keeps the sum from going negative, because % keeps the sign: with 4 ships, left
  // from 0 gives (0 - 1 + 4) % 4 = 3, and right from 3 gives 8 % 4 = 0.
  index = (index + direction + count) % count;
  set_shown(shiplist[static_cast<size_t>(index)], true);
}

// Besides returning the model, this leaves it in _shipdata, where raise picks it up. Callers must
// handle null.
modelShip* ShipSelection::shown_model() {
  find_displayed();
  modelShip* model = _shipdata.get();
  // The stored state of the ship at this moment: its ownership, level and price are checked
  // against it, and a purchase carries on from it rather than from the authored values.
  if (model) model->sync_with_store();
  return model;
}

void ShipSelection::Buy() {
  modelShip* model = shown_model();
  // Owned already: a second press must not charge again.
  if (!model || model->_Bought == 1) return;
  play_cue(audioManager, "Button");
  ShipCost = model->_Cost;
  sky::PrefStore& s = world().store();
  Balance = CurrentBalance = read(s, Keys::Sparkz());
  // An exact balance is enough: 900 against a price of 900 passes and leaves 0. Returning here
  // leaves balance and ownership as they were.
  if (Balance < ShipCost) {
    set_shown(NotEnoughCoinPanel, true);
    return;
  }
  log().info(sky::shortest_text(ShipCost));
  CurrentBalance = add_to_balance(s, Keys::Sparkz(), -ShipCost);
  model->_Bought = Bought = 1;
  // Needed because the refreshes read ownership from the store: without the save the card would go
  // on offering the ship for sale.
  model->SaveState();
}

void ShipSelection::equipbutton() {
  const modelShip* model = shown_model();
  if (!model || model->_Bought != 1) return;  // a ship is flown only once it is bought
  write(world().store(), Keys::ShipSelected(), shown);
  play_cue(audioManager, "Button");
}

void ShipSelection::Upgrade() {
  modelShip* model = shown_model();
  // Upgrading is for owned ships: it must never buy a ship at the price of an upgrade.
  if (!model || model->_Bought != 1) return;
  playerlevel = model->_level;
  playerMaxLevel = model->_maxlevel;
  // Tested before the balance, so a ship at its top level is never charged.
  if (playerlevel >= playerMaxLevel) {
    set_shown(MaxedOut, true);
    return;
  }
  sky::PrefStore& s = world().store();
  Balance = CurrentBalance = read(s, Keys::Sparkz());
  // Priced from the level before the raise, and worked out afresh from the synced model, not taken
  // from the last refresh: level 3 costs 2925, and level 4 then costs 3900.
  CurrentUpgradeCost = BaseCost * playerlevel * 1.5f;
  if (Balance < CurrentUpgradeCost) {
    set_shown(NotEnoughCoinPanel, true);
    return;
  }
  CurrentBalance = add_to_balance(s, Keys::Sparkz(), -CurrentUpgradeCost);

  if (const sky::Object* effect = UpgradeEffect.get()) {
    const sky::Object* at = EffectSpawnPosition.get();
    world().instantiate(*effect, at ? at->position() : object().position(),
                        at ? at->rotation() : object().rotation());
  }
  play_cue(audioManager, "PowerUp");

  // All five rows go up before the single save, so the new level is stored together with its
  // stats.
  for (const UpgradeStep& step : kUpgradeSteps) raise(step, true);
  model->_Bought = Bought = 1;
  model->SaveState();
}

// Member pointers let one function serve every row: the damage row turns a _Damage of 40 into 45
// and, when mirroring, sets playerDamage to 45. Level limit, payment and saving are left to
// Upgrade.
void ShipSelection::raise(const UpgradeStep& step, bool mirror) {
  modelShip* model = _shipdata.get();
  if (!model) return;
  model->*step.value += step.step;
  if (mirror) this->*step.copy = model->*step.value;
}

void ShipSelection::Back() {
  set_shown(NotEnoughCoinPanel, false);
}

// The single steps look the model up themselves, since raise works on whatever _shipdata holds.
// Their row numbers must follow the order of kUpgradeSteps.
void ShipSelection::PlayerLevelUpgrade() {
  find_displayed();
  raise(kUpgradeSteps[0], false);
}
void ShipSelection::PlayerDamageUpgrade() {
  find_displayed();
  raise(kUpgradeSteps[1], false);
}
void ShipSelection::PlayerAbilityUpgrade() {
  find_displayed();
  raise(kUpgradeSteps[2], false);
}
void ShipSelection::PlayerHealthUpgrade() {
  find_displayed();
  raise(kUpgradeSteps[3], false);
}
void ShipSelection::PlayerSpeedUpgrade() {
  find_displayed();
  raise(kUpgradeSteps[4], false);
}

}  // namespace skylance
