#pragma once
// A line of plain text in its object's rect.

#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/widget.h"

namespace sky {

// Horizontal placement of text in its rect; content writes the number (0 left, 1 centre, 2 right).
enum class TextAlign : int { left = 0, centre = 1, right = 2 };
inline constexpr EnumValue kTextAlignValues[] = {{0, "left"}, {1, "centre"}, {2, "right"}};
constexpr std::span<const EnumValue> enum_values(TextAlign) {
  return kTextAlignValues;
}

class Label : public Widget {
  SKY_COMPONENT(Label)
 public:
  std::string text;
  glm::vec4 colour{1.0f};
  float font_size = 36.0f;  // reference pixels
  TextAlign alignment = TextAlign::centre;
  // A dark edge round the glyphs keeps HUD text readable over a bright sky; alpha 0 draws none.
  glm::vec4 outline{0.0f};

  void set_text(std::string value) { text = std::move(value); }

  void reflect(Fields& f) override;
};

}  // namespace sky
