#pragma once
// What the window draws over the game's own frame, through the frame renderer's overlays: the
// simulated advert's cover with its countdown and skip control, the window's own pause cover, and
// the frame counter (frames a second, frame time, draw calls, triangles). Sizes follow the
// picture's height, as the interface's do on the 1920×1080 canvas.

#include <glm/vec2.hpp>

#include "host/frame_pacer.h"
#include "render/frame_renderer.h"
#include "render/render_stats.h"

namespace skylance_host {
class WindowAdverts;
}

namespace skylance_desktop {

// Where the advert's skip control lies, in picture pixels (y down).
skylance_render::PictureRect skip_rect(glm::vec2 picture);

void draw_advert(skylance_render::FrameRenderer& r, glm::vec2 picture,
                 const skylance_host::WindowAdverts& adverts);
void draw_pause(skylance_render::FrameRenderer& r, glm::vec2 picture);
// `frame` is the renderer's count for the game's frame, before any overlay.
void draw_frame_counter(skylance_render::FrameRenderer& r, glm::vec2 picture,
                        const skylance_host::FrameFigures& figures,
                        const skylance_render::RenderStats& frame);

}  // namespace skylance_desktop
