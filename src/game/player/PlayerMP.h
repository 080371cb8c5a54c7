#pragma once
// The power bar, on the ship's hull object. Full at the start of a mission, it drains one tick per
// 60 physics steps while a speed or fire-rate boost runs, is refilled only by pickups, and shows
// the two boost buttons only while it is full.

#include "engine/ui/image.h"
#include "engine/world/world.h"

namespace skylance {

class PlayerController2;

class PlayerMP : public sky::Component {
  SKY_COMPONENT(PlayerMP)
 public:
  float PlayerPowerPoint = 0.0f;  // full power
  sky::Ref<sky::Image> PowerBar;  // fill shows currentpower / PlayerPowerPoint
  float currentpower = 0.0f;      // full at start; may end above full or below 0
  sky::Ref<sky::Object> SpeedBoostButton;
  sky::Ref<sky::Object> DoubleFireButton;
  bool isUsingPower = false;  // set and cleared by the ship's boosts

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_physics_step() override;

  // Adds power, only below full and while no boost drains. The sum is not capped.
  void AddMP(float newcurrentpower);

 private:
  // Physics steps between two drain ticks.
  static constexpr float kStepsPerTick = 60.0f;

  float fill() const;  // currentpower / PlayerPowerPoint

  sky::Ref<PlayerController2> playerController;
  float abilityDuration = 0.0f;  // seconds, from the store with the ship's index
  float powerRatio = 0.0f;       // power lost per drain tick
  float LerpSpeed = 2.0f;        // easing rate of the bar while draining, per second
  float time = 0.0f;             // physics steps counted towards the next drain tick
  float index = 0.0f;            // the ship's catalogue index
};

}  // namespace skylance
