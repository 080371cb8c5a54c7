#pragma once
// The boss parts' health bars, each kept over its part on screen while the boss (the active
// object tagged "Boss") is out: bar i sits `Offsets[i]` reference pixels above (below, when
// negative) where the camera sees its part, so bars of parts close together stay apart, and is
// hidden while there is no boss, once its part is gone, or while the part is behind the camera.
// `Bars[i]` follows the boss's child named `Parts[i]`; each bar is anchored at the canvas's
// bottom-left corner, so its position is a canvas point.

#include <string>
#include <vector>

#include "engine/world/world.h"

namespace skylance {

class BossPartBars : public sky::Component {
  SKY_COMPONENT(BossPartBars)
 public:
  std::vector<std::string> Parts;
  std::vector<sky::Ref<sky::Object>> Bars;
  std::vector<float> Offsets;  // a missing entry is 0

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;
};

}  // namespace skylance
