#pragma once
// An endless stream of helicopters, flying on their `objectspacemover` (see EnemyStreamSpawner).

#include "game/scenery/objectspacemover.h"
#include "game/spawning/EnemyStreamSpawner.h"

namespace skylance {

class helicopterSpawner : public EnemyStreamSpawner {
  SKY_COMPONENT(helicopterSpawner)
 public:
  std::vector<sky::Ref<sky::Object>> Helicopter;  // templates; one is picked at random per creation
  int Enemydamage = 0;  // written into the templates' `EnemyAttack` `EnemyDamagePoint`

  void reflect(sky::Fields& f) override {
    reflect_stream<objectspacemover>(f, "Helicopter", Helicopter, &Enemydamage);
  }

 protected:
  std::vector<sky::Ref<sky::Object>>& templates() override { return Helicopter; }
  OwnAxisMover* mover_of(const sky::Object& original) const override {
    return original.get<objectspacemover>();
  }
  const int* damage() const override { return &Enemydamage; }
};

}  // namespace skylance
