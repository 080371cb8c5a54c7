#pragma once
// The ship screen: pages through the catalogue (the models that are this object's children, in
// index order), shows the displayed ship's stored stats as bars and numbers, and buys, equips and
// upgrades the ship its card shows for Sparkz, checking that ship's stored ownership, level and
// price at the moment of paying. An upgrade from level L costs BaseCost × L × 1.5 (975 × L) and
// raises the ship by the steps of the upgrade table.

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"
#include "game/economy/modelShip.h"

namespace skylance {

class ShipSelection : public sky::Component {
  SKY_COMPONENT(ShipSelection)
 public:
  // The displayed ship's stored values, refreshed every frame.
  float Damage = 0.0f;
  float Speed = 0.0f;
  float AbilityDuration = 0.0f;
  float Health = 0.0f;
  float Cost = 0.0f;
  float level = 0.0f;
  // Bar maxima.
  float MaxDamage = 200.0f;
  float MaxSpeed = 50.0f;
  float MaxHealth = 5000.0f;
  float MaxAbilityDuration = 25.0f;
  float BaseCost = 650.0f;  // Sparkz; × level × 1.5 is the upgrade price

  sky::Ref<sky::Slider> SpeedSlider;
  sky::Ref<sky::Slider> DamageSlider;
  sky::Ref<sky::Slider> AbilityDurationSlider;
  sky::Ref<sky::Slider> HealthSlider;
  sky::Ref<sky::Label> DamageCount;
  sky::Ref<sky::Label> SpeedCount;
  sky::Ref<sky::Label> AbilityDurationCount;
  sky::Ref<sky::Label> HealthCount;
  sky::Ref<sky::Label> CostCount;
  sky::Ref<sky::Label> levelCount;
  sky::Ref<sky::Label> equiptext;
  sky::Ref<sky::Label> UpgradeText;
  sky::Ref<sky::Label> ShipNameText;
  sky::Ref<sky::Label> currentUpgradeCostText;
  sky::Ref<sky::Object> CurrentUpgradeCostPanel;
  sky::Ref<sky::Object> UpgradeButton;
  sky::Ref<sky::Object> EquipButton;
  sky::Ref<sky::Object> BuyButton;
  sky::Ref<sky::Object> NotEnoughCoinPanel;
  sky::Ref<sky::Object> MaxedOut;
  sky::Ref<sky::Object> EffectSpawnPosition;  // where the upgrade effect appears
  sky::Ref<sky::Object> UpgradeEffect;        // template

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

  // Buttons.
  void toggleleft() { page(-1); }
  void toggleright() { page(+1); }
  void Buy();
  void equipbutton();
  void Upgrade();
  void Back();
  // One step of the upgrade table on the displayed model; neither paid nor saved.
  void PlayerLevelUpgrade();
  void PlayerDamageUpgrade();
  void PlayerAbilityUpgrade();
  void PlayerHealthUpgrade();
  void PlayerSpeedUpgrade();

  // The refresh steps, run every frame in this order after StatsRefresh.
  void equippedRefresh();
  void MaxedRefresh();
  void playerstatsRefresh();
  void playerlevelRefresh();

 private:
  // One row of the upgrade table: the model's value, its step, the screen's copy of it.
  struct UpgradeStep {
    float modelShip::*value;
    float step;
    float ShipSelection::*copy;
  };
  static const UpgradeStep kUpgradeSteps[5];
  void raise(const UpgradeStep& s, bool mirror);

  void StatsRefresh();
  void show_stats();
  void page(int direction);
  // The shown entry's model, looked up again; empty when the entry has none.
  void find_displayed();
  // The shown entry's model with the stored state of its ship taken up; null when it has none.
  modelShip* shown_model();

  std::vector<sky::Ref<sky::Object>> shiplist;
  int index = 0;  // the displayed ship; paging changes it at once
  // The ship whose card (name, stats, buttons) the last refresh drew: every purchase, the equip
  // button and the single steps act on it, so a press in the frame of a page acts on the ship
  // the player saw, never on the one that is not shown yet.
  int shown = 0;
  float playerDamage = 0.0f;
  float playerSpeed = 0.0f;
  float playerAbility = 0.0f;
  float playerHealth = 0.0f;
  float playerlevel = 0.0f;
  float playerMaxLevel = 0.0f;
  sky::Ref<sky::Object> _Player;
  sky::Ref<modelShip> _shipdata;
  int buyValue = 0;
  int Bought = 0;
  int equippedIndex = 0;
  float CurrentUpgradeCost = 0.0f;
  float ShipCost = 0.0f;
  float CurrentBalance = 0.0f;
  float Balance = 0.0f;
  std::string ShipName;
  sky::Ref<AudioManager> audioManager;
};

}  // namespace skylance
