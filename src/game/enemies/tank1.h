#pragma once
// A ground gun with the aimed guns' target search. While it has a target it fires a copy of
// `Tankshot` from its muzzle at once and then every 2 s. It does not turn and plays no sound.

#include "game/enemies/AimedGun.h"

namespace skylance {

class tank1 : public AimedGun {
  SKY_COMPONENT(tank1)
 public:
  sky::Ref<sky::Object> SpawnPosition;  // the muzzle; must be authored
  sky::Ref<sky::Object> Tankshot;       // template of the shot

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

  // One shot from the muzzle along its forward axis.
  void Shoot();

 private:
  float fireCountdown = 0.0f;  // seconds until the next shot
};

}  // namespace skylance
