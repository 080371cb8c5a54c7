#pragma once
// The shock wave's weapon. Every object tagged "Enemy" it touches is removed outright (no
// explosion, drop or kill count of its own hull) and scores scoreValue, with the wave's own
// sound and a camera shake. Enemies tagged by kind ("Minidrone", "Helicopter", "Airjet") are
// left alone.

#include <vector>

#include "engine/world/world.h"
#include "game/core/GameController.h"

namespace skylance {

class ShockDestruction : public sky::Component {
  SKY_COMPONENT(ShockDestruction)
 public:
  int scoreValue = 0;  // per enemy removed

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_trigger_enter(sky::Collider& other) override;

 private:
  bool AlreadyRemoved(const sky::Object& enemy);

  sky::Ref<GameController> gameController;
  // Enemies removed and not yet gone (they go at the end of the tick): one touching the wave with
  // several colliders scores once.
  std::vector<sky::Ref<sky::Object>> removed_;
};

}  // namespace skylance
