#pragma once
// Reading pictures back in the front-end's tests: pixels of an RGBA surface and counts over a
// region, so tests compare regions, never whole images.

#include <SDL.h>

#include <cstring>
#include <functional>

namespace render_test {

struct Rgba {
  int r, g, b, a;
};

inline Rgba pixel(const SDL_Surface& s, int x, int y) {
  Uint8 r, g, b, a;
  const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
  Uint32 value;
  std::memcpy(&value, row + x * s.format->BytesPerPixel, sizeof value);
  SDL_GetRGBA(value, s.format, &r, &g, &b, &a);
  return {r, g, b, a};
}

// The share (0..1) of pixels in the region [x0, x1) × [y0, y1) (y down) that pass `test`.
inline double share(const SDL_Surface& s, int x0, int y0, int x1, int y1,
                    const std::function<bool(Rgba)>& test) {
  int hits = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++all) hits += test(pixel(s, x, y)) ? 1 : 0;
  return all ? static_cast<double>(hits) / all : 0.0;
}

// Pixels that differ between two pictures of one size inside and outside a region.
struct Difference {
  int inside = 0, outside = 0;
};
inline Difference difference(const SDL_Surface& a, const SDL_Surface& b, int x0, int y0, int x1,
                             int y1) {
  Difference d;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const Rgba p = pixel(a, x, y), q = pixel(b, x, y);
      if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
      (x >= x0 && x < x1 && y >= y0 && y < y1 ? d.inside : d.outside) += 1;
    }
  return d;
}

}  // namespace render_test
