/*
 * Binds the panels and button operations for content, and does each switch through one helper.
 */
#include "game/flow/PlayMenu.h"

#include "game/core/Panels.h"

namespace skylance {

void PlayMenu::reflect(sky::Fields& f) {
  f("GameplayPanel", GameplayPanel);
  f("CampaignTrials", CampaignTrials);
  f("SurvivalPanel", SurvivalPanel);
  f("ZombiePanel", ZombiePanel);
  f.op("campaign", &PlayMenu::campaign);
  f.op("survival", &PlayMenu::survival);
  f.op("zombies", &PlayMenu::zombies);
  f.op("back", &PlayMenu::back);
}

// The list names all four panels, `panel` included, so the result relies on show_only leaving
// `panel` shown.
void PlayMenu::show(const sky::Ref<sky::Object>& panel) {
  show_only(panel, {&GameplayPanel, &CampaignTrials, &SurvivalPanel, &ZombiePanel});
}

}  // namespace skylance
