/*
 * Finds the renderer at start, then sets the texture offset afresh each physics step: offsetSpeed
 * 0.5 at clock 10 gives v = 5.
 */
#include "game/scenery/OceanScroller.h"

#include <string>

namespace skylance {

void OceanScroller::on_start() {
  Meshrenderer = object().get_ref<sky::Renderer>();
  if (!Meshrenderer)
    log().warning("OceanScroller on '" + object().path() + "': no Renderer to scroll");
}

void OceanScroller::on_physics_step() {
  if (!Meshrenderer) return;
  sky::Material& material = Meshrenderer->material;
  const double clock = time().physics_clock;  // seconds of physics since launch
  // The product is taken in double and narrowed last, which keeps precision on a long-running
  // clock.
  material.main_texture_offset = {0.0f, static_cast<float>(offsetSpeed * clock)};
}

}  // namespace skylance
