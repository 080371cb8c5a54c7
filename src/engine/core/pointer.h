#pragma once
#include <glm/vec2.hpp>

namespace sky {

// One finger or mouse button. Positions are screen pixels, origin bottom-left, y up.
struct PointerEvent {
  int id = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // movement since the previous event of this pointer
};

enum class PointerPhase { down, drag, up };

}  // namespace sky
