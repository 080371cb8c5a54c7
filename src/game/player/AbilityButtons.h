#pragma once
// One ability button of the mission's touch interface. Every press (a second finger's too) fires
// or starts whatever its kind flags name, in the order rocket one, rocket two, speed boost,
// fire-rate boost. The button checks no counts or power: the ship and the power bar show it only
// while its ability can be used.

#include "engine/ui/pointer_area.h"
#include "game/player/PlayerController2.h"

namespace skylance {

class AbilityButtons : public sky::PointerArea {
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
  void on_pointer_up(const sky::PointerEvent& e) override;
  // A button hidden while held (its last rocket fired) never hears that finger's release: the
  // press ends with it, so the next finger owns the button when it is shown again.
  void on_disable() override;

  // Whether the touch that owns the button still holds it.
  bool CanFire() const { return canFire; }

 private:
  bool touched = false;  // a touch owns the button
  int pointerID = 0;     // the owning touch
  bool canFire = false;
  sky::Ref<PlayerController2> playercontroller;
};

}  // namespace skylance
