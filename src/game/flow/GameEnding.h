#pragma once
// The end-of-game screen: shown when created, closed by its button.

#include "engine/world/world.h"

namespace skylance {

class GameEnding : public sky::Component {
  SKY_COMPONENT(GameEnding)
 public:
  sky::Ref<sky::Object> GameEndingScene;

  void reflect(sky::Fields& f) override {
    f("GameEndingScene", GameEndingScene);
    f.op("close", &GameEnding::close);
  }
  void on_create() override;
  void close();
};

}  // namespace skylance
