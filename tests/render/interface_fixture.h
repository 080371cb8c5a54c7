#pragma once
// Interface render tests: one off-screen context and frame renderer for a suite, a world built
// widget by widget, and the frame read back. The picture is 960×540, half the reference canvas,
// so a reference pixel is half a picture pixel; widgets are placed from the canvas's bottom-left
// corner in reference pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "desktop/offscreen_gl.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "pixels.h"
#include "render/frame_renderer.h"
#include "test_pictures.h"

namespace render_test {

// A region of the picture, y down: [x0, x1) × [y0, y1).
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  Box inset(int d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
};

inline bool close_to(Rgba p, glm::vec4 c, int tolerance = 3) {
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
  return std::abs(p.r - ch(c.x)) <= tolerance && std::abs(p.g - ch(c.y)) <= tolerance &&
         std::abs(p.b - ch(c.z)) <= tolerance;
}

// The smallest box holding every pixel of `within` that passes `test`; empty (0 wide) if none.
template <typename Test>
Box ink_box(const Pixels& p, const Box& within, Test test) {
  Box b{within.x1, within.y1, within.x0, within.y0};
  for (int y = within.y0; y < within.y1; ++y)
    for (int x = within.x0; x < within.x1; ++x)
      if (test(p.at(x, y))) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1);
        b.y1 = std::max(b.y1, y + 1);
      }
  return b.x1 > b.x0 ? b : Box{};
}

inline bool light(Rgba p) {
  return p.r > 128 && p.g > 128 && p.b > 128;
}

class InterfaceRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 960, kHeight = 540;

  static void SetUpTestSuite() {
    std::string error;
    gl_ = skylance_desktop::OffscreenGl::open(kWidth, kHeight, 0, error);
    ASSERT_TRUE(gl_) << error;
    renderer_ = std::make_unique<skylance_render::FrameRenderer>();
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    gl_.reset();
  }

  // An object whose rect is [min, min + size) in reference pixels.
  sky::Object& widget(const std::string& name, glm::vec2 min, glm::vec2 size) {
    sky::Object& o = h.create(name);
    auto& r = o.add<sky::RectTransform>();
    r.anchor_min = r.anchor_max = r.pivot = {0.0f, 0.0f};
    r.position = min;
    r.size = size;
    return o;
  }
  sky::Image& panel(const std::string& name, glm::vec2 min, glm::vec2 size, glm::vec4 colour) {
    auto& i = widget(name, min, size).add<sky::Image>();
    i.colour = colour;
    return i;
  }
  // Takes the root objects of these names out of the world (at the end of a tick).
  void remove(std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (sky::Object* o = h.world().find(name)) h.world().destroy(*o);
    h.frames(1);
  }
  // A dark backdrop over the whole canvas, so that text's ink stands out.
  void backdrop() { panel("Backdrop", {0, 0}, {1920, 1080}, {0.0f, 0.0f, 0.0f, 1.0f}); }

  // The widget rect in picture pixels.
  static Box box(glm::vec2 min, glm::vec2 size) {
    return {static_cast<int>(min.x / 2), static_cast<int>((1080 - min.y - size.y) / 2),
            static_cast<int>((min.x + size.x) / 2), static_cast<int>((1080 - min.y) / 2)};
  }

  // One frame of the world, read back and kept under the test's name.
  Pixels frame(const std::string& suffix = "") {
    gl_->bind();
    renderer_->draw(h.world(), {kWidth, kHeight});
    renderer_->end_frame();
    Pixels p = read_pixels(*gl_);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    keep_picture(p, std::string(info->test_suite_name()) + "_" + info->name() + suffix);
    return p;
  }

  static inline std::unique_ptr<skylance_desktop::OffscreenGl> gl_;
  static inline std::unique_ptr<skylance_render::FrameRenderer> renderer_;
  sky::Harness h;
};

}  // namespace render_test
