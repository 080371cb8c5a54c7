#pragma once
// One ability button of the mission's touch interface. Every press (a second finger's too) fires
// or starts whatever its kind flags name, in the order rocket one, rocket two, speed boost,
// fire-rate boost. The first touch owns the button as it owns the fire area (see HeldTouchArea).
// The button checks no counts or power: the ship and the power bar show it only while its ability
// can be used.

#include "game/player/HeldTouchArea.h"
#include "game/player/PlayerController2.h"

namespace skylance {

class AbilityButtons : public HeldTouchArea {
  SKY_COMPONENT(AbilityButtons)
 public:
  bool RocketOne = false;
  bool RocketTwo = false;
  bool Speedboost = false;
  bool DoubleFire = false;

  void reflect(sky::Fields& f) override {
    f("RocketOne", RocketOne);
    f("RocketTwo", RocketTwo);
    f("Speedboost", Speedboost);
    f("DoubleFire", DoubleFire);
  }
  // Finds the ship controller by type.
  void on_start() override;
  void on_pointer_down(const sky::PointerEvent& e) override;

 private:
  sky::Ref<PlayerController2> playercontroller;
};

}  // namespace skylance
