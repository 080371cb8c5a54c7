#pragma once
// A mission of the campaign list: locked (its lock overlay shown) until "MissionData" + its build
// index is 1, with as many star images shown as the mission's stored stars. Mission 1 is always
// open.

#include <vector>

#include "engine/world/world.h"

namespace skylance {

class MissionButton : public sky::Component {
  SKY_COMPONENT(MissionButton)
 public:
  sky::Ref<sky::Object> MissionLock;
  int MissionNumber = 1;  // the build index of the mission's scene
  int MissionData = 0;    // the stored unlock flag
  std::vector<sky::Ref<sky::Object>> Stars;
  int ActiveStars = 0;  // the stored stars

  void reflect(sky::Fields& f) override;
  void on_create() override;
  void on_start() override;
  void on_frame() override;
};

}  // namespace skylance
