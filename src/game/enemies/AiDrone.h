#pragma once
// A chasing drone: it turns towards the ship (the object tagged "PlayerPointer", found before its
// first frame) and flies at it along its own nose until it is `awayfromplayer` units away, where
// it only keeps turning to face the ship. Without a ship it stays where it is.

#include "engine/world/world.h"

namespace skylance {

class AiDrone : public sky::Component {
  SKY_COMPONENT(AiDrone)
 public:
  float RotSpeed = 3.0f;        // fraction per second of the remaining turn towards the ship
  float MoveSpeed = 3.0f;       // units per second
  float awayfromplayer = 0.0f;  // units: no closer than this

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_frame() override;

 private:
  sky::Ref<sky::Object> target;  // the ship; empty when there was none or it is gone
};

}  // namespace skylance
