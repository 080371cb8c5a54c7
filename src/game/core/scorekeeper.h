#pragma once
// The main menu's label of the campaign best score.

#include "engine/ui/label.h"
#include "engine/world/world.h"

namespace skylance {

class scorekeeper : public sky::Component {
  SKY_COMPONENT(scorekeeper)
 public:
  sky::Ref<sky::Label> HighScoreText;

  void reflect(sky::Fields& f) override { f("HighScoreText", HighScoreText); }
  // Shows the stored "HighScore" before the menu's first frame.
  void on_start() override;
};

}  // namespace skylance
