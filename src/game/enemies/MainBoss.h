#pragma once
// The main boss. Each frame it counts destroyed parts, one entry of `Parts` per frame in array
// order (a destroyed part is counted once every part before it has been), and while parts remain
// it turns to face the ship. From the frame the count reaches 0 it falls: it flies off at
// (5, −5, −10) units per second with gravity on, rolling faster every frame, and its patrol and
// facing stop. The boss mission's ender watches `TotalParts`.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"
#include "game/enemies/MainBossMovement.h"

namespace skylance {

class MainBoss : public sky::Component {
  SKY_COMPONENT(MainBoss)
 public:
  sky::Ref<sky::Object> Player;              // the ship ("PlayerPointer"), found at start
  std::vector<sky::Ref<sky::Object>> Parts;  // the parts whose destruction is counted
  float LookAtSpeed = 0.0f;                  // fraction per second of the remaining turn
  // Parts not yet counted as destroyed; the length of Parts at start. Once every part is
  // counted it keeps falling below 0, one per frame.
  int TotalParts = 0;

  void reflect(sky::Fields& f) override;
  void on_create() override;
  void on_start() override;
  void on_frame() override;

 private:
  void CountParts();
  void DestroyedMovement();
  void lookAtPlayer();

  sky::Ref<sky::Rigidbody> rb;
  // The design's private `Lenght` is read and written by nothing, so it is left out.
  int index = 0;                    // the entry of Parts examined this frame
  glm::vec3 AngulerVelocity{0.0f};  // degrees per second of roll in the fall
  float RotationSpeed = 0.0f;       // Speed × frame time
  float Speed = 0.0f;               // grows by 10 every frame of the fall
  bool isAlive = false;             // true until the fall begins
  sky::Ref<MainBossMovement> moveMent;
};

}  // namespace skylance
