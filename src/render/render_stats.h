#pragma once
// What the last frame cost the GPU: draw calls issued and triangles submitted, for the frame
// counter, the tests and the benchmarks.

#include <cstdint>

namespace skylance_render {

struct RenderStats {
  int draw_calls = 0;
  int64_t triangles = 0;

  RenderStats& operator+=(const RenderStats& o) {
    draw_calls += o.draw_calls;
    triangles += o.triangles;
    return *this;
  }
};

}  // namespace skylance_render
