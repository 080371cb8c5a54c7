#pragma once
// The three objective flags of a campaign mission and the coins paid per star.

#include <vector>

#include "engine/world/world.h"

namespace skylance {

class TaskManager : public sky::Component {
  SKY_COMPONENT(TaskManager)
 public:
  bool ObjectiveOneisComplete = true;     // finish the mission; nothing clears it
  bool ObjectiveTwoisComplete = false;    // set by the game controller's kill count
  bool ObjectiveThreeisComplete = false;  // take no damage: set before the first frame
  std::vector<float> BonusAmount;         // coins for star 1, 2 and 3

  void reflect(sky::Fields& f) override {
    f("ObjectiveOneisComplete", ObjectiveOneisComplete);
    f("ObjectiveTwoisComplete", ObjectiveTwoisComplete);
    f("ObjectiveThreeisComplete", ObjectiveThreeisComplete);
    f("BonusAmount", BonusAmount);
    f.need_min_size("BonusAmount", 3);
    f.op("ObjectiveOne", &TaskManager::ObjectiveOne);
    f.op("ObjectiveTwo", &TaskManager::ObjectiveTwo);
    f.op("ObjectiveThree", &TaskManager::ObjectiveThree);
  }
  void on_start() override { ObjectiveThreeisComplete = true; }
  void ObjectiveOne() { ObjectiveOneisComplete = true; }
  void ObjectiveTwo() { ObjectiveTwoisComplete = true; }
  void ObjectiveThree() { ObjectiveThreeisComplete = true; }
};

}  // namespace skylance
