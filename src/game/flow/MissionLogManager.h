#pragma once
// Types the mission briefing into its label, one character every `Delay` seconds of game time,
// each with the "TypeSound" cue.

#include "engine/ui/label.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"
#include "game/flow/MissionLog.h"

namespace skylance {

class MissionLogManager : public sky::Component {
  SKY_COMPONENT(MissionLogManager)
 public:
  skylance::MissionLog missionlog;
  sky::Ref<sky::Label> Logtext;

  void reflect(sky::Fields& f) override;
  void on_start() override;

 private:
  float Delay = 0.05f;  // seconds per character
  sky::Ref<AudioManager> audioManager;
};

}  // namespace skylance
