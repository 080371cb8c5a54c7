#pragma once
// The flight pad: a virtual joystick on a screen area. The direction is the one from where the
// owning finger went down to where it is now; the ship reads it smoothed, once per physics step.
// While a finger holds it the pad shows its child "Ring" where the finger went down and its child
// "Knob" under the finger (both optional), so the player sees where the stick is.

#include <glm/vec2.hpp>
#include <string_view>

#include "engine/ui/pointer_area.h"

namespace skylance {

class SimpleTouchPad : public sky::PointerArea {
  SKY_COMPONENT(SimpleTouchPad)
 public:
  float smoothing = 0.0f;     // greatest change of smoothDirection per read, direction units
  glm::vec2 origin{0.0f};     // screen pixels where the owning touch went down
  glm::vec2 direction{0.0f};  // unit vector from origin to the touch's latest position
  glm::vec2 smoothDirection{0.0f};
  bool touched = false;  // a touch owns the pad
  int pointerID = 0;     // the owning touch

  void reflect(sky::Fields& f) override;

  // Moves smoothDirection towards direction by at most `smoothing` and returns it.
  glm::vec2 GetDirection();

  void on_pointer_down(const sky::PointerEvent& e) override;
  void on_pointer_drag(const sky::PointerEvent& e) override;
  void on_pointer_up(const sky::PointerEvent& e) override;
  // A pad hidden while held lets its touch go (the press ends with it).
  void on_disable() override;

 private:
  // Puts the named child's centre on a screen point and shows it; no child, nothing to show.
  void place(std::string_view child, glm::vec2 screen);
  void hide_marks();
};

}  // namespace skylance
