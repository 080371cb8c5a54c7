#pragma once
// The interface's built-in sprites: shapes drawn as triangles in an Image's rect and colour, so
// that stars, hearts, coins and the pad's rings need no picture files. A shape keeps its
// proportions in the largest square centred in the rect ("star_slots" puts three such squares
// side by side), and a partial fill shows only the part of the shape the fill covers.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "engine/ui/image.h"
#include "render/frame_renderer.h"

namespace skylance_render {

struct SpriteTriangle {
  glm::vec2 a, b, c;  // picture pixels, y down
  glm::vec4 colour;
};

// Whether `name` is one of the built-in shapes.
bool is_ui_sprite(std::string_view name);

// The triangles of the built-in shape `name` in `rect`, cut to the share `fill` that `method`
// covers; empty when the name is no built-in shape or nothing is filled.
std::vector<SpriteTriangle> ui_sprite(std::string_view name, const PictureRect& rect,
                                      glm::vec4 colour, float fill, sky::FillMethod method);

}  // namespace skylance_render
