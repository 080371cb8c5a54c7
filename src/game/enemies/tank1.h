#pragma once
// A ground gun. It looks for the nearest object tagged `playerTag` at start and every 0.5 s, takes
// it once it is within `range` and keeps it until that object is gone (never for distance). While
// it has a target it fires a copy of `Tankshot` from its muzzle at once and then every 2 s. It
// does not turn and plays no sound.

#include <string>

#include "engine/core/world.h"

namespace skylance {

class tank1 : public sky::Component {
  SKY_COMPONENT(tank1)
 public:
  sky::Ref<sky::Object> target;         // the current target; empty until one is taken
  float range = 0.0f;                   // units: the farthest a target is taken at
  std::string playerTag = "Player";     // the tag of the objects it may target
  sky::Ref<sky::Object> SpawnPosition;  // the muzzle; must be authored
  sky::Ref<sky::Object> Tankshot;       // template of the shot

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

  void UpdateTarget();
  // One shot from the muzzle along its forward axis.
  void Shoot();

 private:
  float fireCountdown = 0.0f;  // seconds until the next shot
};

}  // namespace skylance
