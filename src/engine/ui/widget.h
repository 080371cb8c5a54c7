#pragma once
// The base of the drawn interface widgets (Label, RichLabel, Image, Slider, Button, Dropdown):
// components on an object with a RectTransform. draw_list() collects them; a widget on an object
// without a RectTransform is neither drawn nor pressed.

#include <optional>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace sky {

class Widget : public Component {
  SKY_COMPONENT_BASE(Widget)
 public:
  // Screen pixels; empty without a RectTransform.
  std::optional<UiRect> screen_rect() const { return screen_rect_of(*this); }
  bool over(glm::vec2 screen) const { return rect_contains(*this, screen); }
};

}  // namespace sky
