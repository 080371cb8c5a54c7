#pragma once
// An engine colour (0..1 floats, x y z w as r g b a) as SDL's bytes, each clamped and rounded.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>

namespace skylance_render {

inline SDL_Color to_sdl(glm::vec4 c) {
  auto byte = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.x), byte(c.y), byte(c.z), byte(c.w)};
}

}  // namespace skylance_render
