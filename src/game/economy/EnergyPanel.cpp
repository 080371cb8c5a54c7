/*
 * Finds the energy manager once at start, then copies its energy and countdown text to this
 * panel's own bar and label.
 */
#include "game/economy/EnergyPanel.h"

namespace skylance {

void EnergyPanel::reflect(sky::Fields& f) {
  f("EnergyBar", EnergyBar);
  f("currentEnergy", currentEnergy);
  f("TotalEnergy", TotalEnergy);
  f("TimeText", TimeText);
  f("Time", Time);
  f("energymanager", energymanager);
}

void EnergyPanel::on_start() {
  auto* manager = world().find_component<EnergyManager>();
  energymanager = manager ? manager->ref_as<EnergyManager>() : sky::Ref<EnergyManager>();
}

void EnergyPanel::on_frame() {
  const EnergyManager* manager = energymanager.get();
  // Without a manager the bar and label keep what they last showed.
  if (!manager) return;
  currentEnergy = manager->CurrentEnergy;
  Time = manager->TimeCount;
  // Divides by this panel's own TotalEnergy, not the manager's: 50 of 125 fills 0.4. A changed
  // maximum has to be set in both.
  if (EnergyBar) EnergyBar->set_fill_amount(currentEnergy / TotalEnergy);
  if (TimeText) TimeText->set_text(Time);
}

}  // namespace skylance
