#pragma once
// A tinted picture (or a plain coloured rect when it names no sprite) filling its object's rect,
// optionally only partly: a health bar or a cooldown dial is an Image with a fill amount.
//
// An Image is decoration by default and lets presses through to what lies beneath. With
// raycast_target set it takes presses itself (and does nothing with them), so that a panel's
// background shields the game's touch areas behind it; even then it yields to another component
// on its own object that takes the press, such as the Button whose background it is.

#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/widget.h"

namespace sky {

// How a partial fill is drawn: from the left edge, from the bottom edge, or clockwise from the top.
enum class FillMethod : int { horizontal = 0, vertical = 1, radial = 2 };
inline constexpr EnumValue kFillMethodValues[] = {
    {0, "horizontal"}, {1, "vertical"}, {2, "radial"}};
constexpr std::span<const EnumValue> enum_values(FillMethod) {
  return kFillMethodValues;
}

class Image : public Widget {
  SKY_COMPONENT(Image)
 public:
  std::string sprite;  // content name of the picture; empty for a plain rect
  glm::vec4 colour{1.0f};
  // 0..1. set_fill_amount clamps; the stored field may hold anything written to it directly, and
  // fill() (what the renderer draws) clamps it again.
  float fill_amount = 1.0f;
  FillMethod fill_method = FillMethod::horizontal;
  bool raycast_target = false;

  void set_fill_amount(float amount);
  float fill() const;

  void reflect(Fields& f) override;
  bool hit_test(glm::vec2 screen) const override;
};

}  // namespace sky
