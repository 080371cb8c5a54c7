#pragma once
// The menu's survival panel: the three survival records, the longest run as hours:minutes:seconds
// rounded up to whole seconds.

#include <string>

#include "engine/ui/label.h"
#include "engine/world/world.h"

namespace skylance {

class SurvivalModeManager : public sky::Component {
  SKY_COMPONENT(SurvivalModeManager)
 public:
  sky::Ref<sky::Label> HighScoreText;
  sky::Ref<sky::Label> DurationText;
  sky::Ref<sky::Label> killText;

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

 private:
  float kills = 0.0f;
  float highScore = 0.0f;
  float duration = 0.0f;
  float minute = 0.0f, second = 0.0f, hour = 0.0f;
  std::string ConvertToClock;
};

}  // namespace skylance
