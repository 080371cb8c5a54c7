// The covers a host draws over its frame: the advert's skip control takes a press exactly where
// it is drawn, on a 16:9 screen and on a phone's wider one, at any picture size (the host tests a
// press in canvas units, the cover is drawn in pixels).

#include "render/overlays.h"

#include <gtest/gtest.h>

#include "desktop/offscreen_gl.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"
#include "pixels.h"
#include "test_pictures.h"

namespace {

using render_test::Rgba;

bool skip_red(Rgba c) {
  return c.r > 170 && c.g > 50 && c.g < 110 && c.b < 100;
}

// A pixel whose 5 × 5 neighbourhood is one colour: away from an edge's blend and the label.
bool settled(const render_test::Pixels& p, int x, int y) {
  const Rgba c = p.at(x, y);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const Rgba n = p.at(x + dx, y + dy);
      if (std::abs(n.r - c.r) + std::abs(n.g - c.g) + std::abs(n.b - c.b) > 6) return false;
    }
  return true;
}

TEST(Overlays, TheSkipControlTakesAPressWhereItIsDrawn) {
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(844, 390), glm::ivec2(1688, 780)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    std::string error;
    auto gl = skylance_desktop::OffscreenGl::open(size.x, size.y, 0, error);
    ASSERT_TRUE(gl) << error;
    const glm::vec2 picture(size);
    const glm::vec2 screen = sky::canvas_size(picture);
    sky::World world(sky::WorldOptions{.screen_size = screen});
    skylance_render::FrameRenderer renderer;
    gl->bind();
    renderer.draw(world, size);
    skylance_render::draw_advert(renderer, picture, {4.0, false, true});
    renderer.end_frame();
    const render_test::Pixels p = render_test::read_pixels(*gl);
    render_test::keep_picture(p, "advert_cover_" + std::to_string(size.x));

    // Every settled pixel of the screen's bottom-right quarter (the control and the cover around
    // it): red exactly where a press there skips.
    int on = 0, checked = 0;
    for (int y = size.y / 2; y < size.y - 2; y += 3)
      for (int x = size.x / 2; x < size.x - 2; x += 3) {
        if (!settled(p, x, y)) continue;
        const glm::vec2 canvas{(x + 0.5f) / picture.x * screen.x,
                               (1.0f - (y + 0.5f) / picture.y) * screen.y};
        const bool press_skips = skylance_render::on_skip_control(screen, canvas);
        const Rgba c = p.at(x, y);
        if (skip_red(c) && !press_skips)
          ADD_FAILURE() << "drawn, not pressable at " << x << "," << y;
        const bool label = c.r > 200 && c.g > 200 && c.b > 200;
        if (press_skips && !skip_red(c) && !label)
          ADD_FAILURE() << "pressable, not drawn at " << x << "," << y;
        on += press_skips;
        ++checked;
      }
    EXPECT_GT(on, 30) << "the control was found";
    EXPECT_GT(checked - on, 1000) << "and the cover around it";
    EXPECT_FALSE(skylance_render::on_skip_control(screen, screen * 0.5f)) << "the middle";
  }
}

}  // namespace
