#pragma once
// A small integer hull that no part of the game drives: it only looks for the game controller
// when it starts, and its two operations are there for buttons or content that want them.

#include "engine/world/world.h"
#include "game/core/GameController.h"

namespace skylance {

class PlayerHealth : public sky::Component {
  SKY_COMPONENT(PlayerHealth)
 public:
  int HP = 100;
  int EnemyDamage = 10;  // hull points lost per TakeDamage()

  void reflect(sky::Fields& f) override {
    f("HP", HP);
    f("EnemyDamage", EnemyDamage);
    f.op("TakeDamage", &PlayerHealth::TakeDamage);
    f.op("Destroy", &PlayerHealth::Destroy);
  }
  // Finds the controller on the object tagged "GameController", or logs that there is none.
  void on_start() override;
  void TakeDamage() { HP -= EnemyDamage; }
  // Destroys this object when the hull is exactly 0 (a hull below 0 stays).
  void Destroy();

 private:
  sky::Ref<GameController> gameController;
};

}  // namespace skylance
