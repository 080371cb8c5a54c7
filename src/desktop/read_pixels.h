#pragma once
// Reads the bound read framebuffer back as RGBA, rows from the top (GL counts rows from the
// bottom), as pictures and tests want them.

#include <cstdint>
#include <vector>

namespace skylance_desktop {

std::vector<uint8_t> read_rgba_top_down(int width, int height);

}  // namespace skylance_desktop
