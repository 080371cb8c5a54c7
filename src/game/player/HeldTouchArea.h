#pragma once
// What the fire area and the ability buttons share: the first touch that presses the area owns it
// and holds it until that touch lifts; a second finger neither takes it nor releases it. An area
// hidden while held never hears its finger's release, so hiding it ends the press and the next
// finger owns it when it is shown again. `TouchAreaButton` is this behaviour as it stands;
// `AbilityButtons` adds what every press does.

#include "engine/ui/pointer_area.h"

namespace skylance {

class HeldTouchArea : public sky::PointerArea {
  SKY_COMPONENT_BASE(HeldTouchArea)
 public:
  // Whether the touch that owns the area still holds it.
  bool CanFire() const { return canFire; }

  void on_pointer_down(const sky::PointerEvent& e) override;
  void on_pointer_up(const sky::PointerEvent& e) override;
  void on_disable() override;

 private:
  bool touched = false;  // a touch owns the area
  int pointerID = 0;     // the owning touch
  bool canFire = false;
};

}  // namespace skylance
