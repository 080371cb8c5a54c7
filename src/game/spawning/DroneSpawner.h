#pragma once
// An endless stream of mini drones, flying on their `Done_Mover` (see EnemyStreamSpawner).

#include "game/scenery/Done_Mover.h"
#include "game/spawning/EnemyStreamSpawner.h"

namespace skylance {

class DroneSpawner : public EnemyStreamSpawner {
  SKY_COMPONENT(DroneSpawner)
 public:
  std::vector<sky::Ref<sky::Object>> MiniDrones;  // templates; one is picked at random per creation
  int Enemydamage = 0;  // written into the templates' `EnemyAttack` `EnemyDamagePoint`

  void reflect(sky::Fields& f) override {
    reflect_stream<Done_Mover>(f, "MiniDrones", MiniDrones, &Enemydamage);
  }

 protected:
  std::vector<sky::Ref<sky::Object>>& templates() override { return MiniDrones; }
  OwnAxisMover* mover_of(const sky::Object& original) const override {
    return original.get<Done_Mover>();
  }
  const int* damage() const override { return &Enemydamage; }
};

}  // namespace skylance
