/*
 * Fetches the pixels without padding between rows, then copies them in reverse row order into a
 * second buffer.
 */
#include "desktop/read_pixels.h"

#include <cstring>

#include "render/gl.h"

namespace skylance_desktop {

std::vector<uint8_t> read_rgba_top_down(int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottom_up(row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  std::vector<uint8_t> top_down(bottom_up.size());
  // With a height of 3, output rows 0, 1 and 2 come from GL rows 2, 1 and 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(top_down.data() + static_cast<size_t>(y) * row,
                bottom_up.data() + static_cast<size_t>(height - 1 - y) * row, row);
  return top_down;
}

}  // namespace skylance_desktop
