#pragma once
// A second energy display (bar and countdown) that mirrors the menu's EnergyManager each frame.

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world/world.h"
#include "game/economy/EnergyManager.h"

namespace skylance {

class EnergyPanel : public sky::Component {
  SKY_COMPONENT(EnergyPanel)
 public:
  sky::Ref<sky::Image> EnergyBar;
  float currentEnergy = 0.0f;  // mirrored
  float TotalEnergy = 125.0f;
  sky::Ref<sky::Label> TimeText;
  std::string Time;                       // mirrored countdown
  sky::Ref<EnergyManager> energymanager;  // found by type before the first frame

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;
};

}  // namespace skylance
