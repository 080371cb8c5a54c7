#pragma once
// An endless stream of airjets, flying on their `objectspacemover` (see EnemyStreamSpawner).

#include "game/scenery/objectspacemover.h"
#include "game/spawning/EnemyStreamSpawner.h"

namespace skylance {

class AirjetSpawner : public EnemyStreamSpawner {
  SKY_COMPONENT(AirjetSpawner)
 public:
  std::vector<sky::Ref<sky::Object>> Airjets;  // templates; one is picked at random per creation
  int Enemydamage = 0;  // written into the templates' `EnemyAttack` `EnemyDamagePoint`

  void reflect(sky::Fields& f) override {
    reflect_stream<objectspacemover>(f, "Airjets", Airjets, &Enemydamage);
  }

 protected:
  std::vector<sky::Ref<sky::Object>>& templates() override { return Airjets; }
  OwnAxisMover* mover_of(const sky::Object& original) const override {
    return original.get<objectspacemover>();
  }
  const int* damage() const override { return &Enemydamage; }
};

}  // namespace skylance
