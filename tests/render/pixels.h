#pragma once
// Reading pictures back in the renderer's tests: an RGBA picture read from the framebuffer, and
// counts over its regions, so tests probe regions, never whole images (the software rasteriser's
// output may shift a little between versions).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace render_test {

struct Rgba {
  int r, g, b, a;
};

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top

  Rgba at(int x, int y) const {
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // The share (0..1) of pixels in [x0, x1) × [y0, y1) (y down) that pass `test`.
  double share(int x0, int y0, int x1, int y1, const std::function<bool(Rgba)>& test) const {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) hits += test(at(x, y)) ? 1 : 0;
    return all ? static_cast<double>(hits) / all : 0.0;
  }
  // Pixels of [x0, x1) × [y0, y1) that differ from `other` (of the same size) by more than
  // `tolerance` in any channel.
  int differing(const Pixels& other, int x0, int y0, int x1, int y1, int tolerance = 0) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgba a = at(x, y), b = other.at(x, y);
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        n += d > tolerance ? 1 : 0;
      }
    return n;
  }
};

}  // namespace render_test
