#pragma once
// A base for game components that are touch areas (a steering pad, a fire area): it takes the
// presses that land in its object's RectTransform. Derive, declare with SKY_COMPONENT, and override
// on_pointer_down/drag/up; the press's drags and release come to it even outside the rect.
//
//   class TouchPad : public sky::PointerArea {
//     SKY_COMPONENT(TouchPad)
//    public:
//     void on_pointer_drag(const sky::PointerEvent& e) override { steer(e.delta); }
//   };
//
// A component that cannot derive from it calls rect_contains(*this, screen) in its own hit_test.

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace sky {

class PointerArea : public Component {
  SKY_COMPONENT_BASE(PointerArea)
 public:
  bool hit_test(glm::vec2 screen) const override { return rect_contains(*this, screen); }
};

}  // namespace sky
