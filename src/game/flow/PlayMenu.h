#pragma once
// The play menu's four panels: the mode choice, the campaign's mission list, survival and boss
// mode. Exactly one shows at a time.

#include "engine/world/world.h"

namespace skylance {

class PlayMenu : public sky::Component {
  SKY_COMPONENT(PlayMenu)
 public:
  sky::Ref<sky::Object> GameplayPanel;
  sky::Ref<sky::Object> CampaignTrials;
  sky::Ref<sky::Object> SurvivalPanel;
  sky::Ref<sky::Object> ZombiePanel;  // boss mode

  void reflect(sky::Fields& f) override;
  // Shows the mode choice.
  void on_start() override { back(); }

  void campaign() { show(CampaignTrials); }
  void survival() { show(SurvivalPanel); }
  void zombies() { show(ZombiePanel); }
  void back() { show(GameplayPanel); }

 private:
  void show(const sky::Ref<sky::Object>& panel);
};

}  // namespace skylance
