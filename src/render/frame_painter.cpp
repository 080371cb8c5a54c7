/*
 * Starts each picture from opaque black, then gives both painters the same picture size so their
 * layers line up.
 */
#include "render/frame_painter.h"

namespace skylance_render {

void FramePainter::paint(const sky::World& world, glm::vec2 picture) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  world_.paint(world, renderer_, picture);
  widgets_.paint(world, picture);
}

}  // namespace skylance_render
