#pragma once
// The fire area: the ship fires its volleys while a finger holds it.

#include "engine/ui/pointer_area.h"

namespace skylance {

class TouchAreaButton : public sky::PointerArea {
  SKY_COMPONENT(TouchAreaButton)
 public:
  // Whether the fire area is held; the ship reads it each frame.
  bool CanFire() const { return canFire; }

  void on_pointer_down(const sky::PointerEvent& e) override;
  void on_pointer_up(const sky::PointerEvent& e) override;
  // An area hidden while held stops the fire and lets its touch go (the press ends with it).
  void on_disable() override;

 private:
  bool touched = false;  // a touch owns the area
  int pointerID = 0;     // the owning touch
  bool canFire = false;
};

}  // namespace skylance
