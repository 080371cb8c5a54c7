#pragma once
// An endless stream of asteroids, drifting on their `objectspacemover` (see EnemyStreamSpawner).
// Asteroids carry no gun, so this stream has no `Enemydamage`.

#include "game/scenery/objectspacemover.h"
#include "game/spawning/EnemyStreamSpawner.h"

namespace skylance {

class asteroidSpawner : public EnemyStreamSpawner {
  SKY_COMPONENT(asteroidSpawner)
 public:
  std::vector<sky::Ref<sky::Object>> Asteroids;  // templates; one is picked at random per creation

  void reflect(sky::Fields& f) override {
    reflect_stream<objectspacemover>(f, "Asteroids", Asteroids);
  }

 protected:
  std::vector<sky::Ref<sky::Object>>& templates() override { return Asteroids; }
  OwnAxisMover* mover_of(const sky::Object& original) const override {
    return original.get<objectspacemover>();
  }
};

}  // namespace skylance
