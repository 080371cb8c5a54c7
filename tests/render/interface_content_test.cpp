// The game's own screens through the frame renderer, played as `skylance run` plays them: the
// main menu, the ship screen, a mission's HUD and the completion panel, at 1280×720 and
// 1920×1080. With SKYLANCE_TEST_PICTURES set each frame is kept, to be looked at beside the
// pictures in docs/.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "desktop/offscreen_gl.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "host/game_session.h"
#include "interface_fixture.h"
#include "render/frame_renderer.h"
#include "screen_session.h"

namespace {

namespace fs = std::filesystem;
using render_test::Box;
using render_test::Pixels;

struct Screen {
  const char* name;
  const char* scene;
  double seconds;
  const char* input;  // scripted steps, one JSON line each; empty: the autopilot flies
  const char* label;  // a label of the screen whose text must land in its rect
};

// A fresh save opens the menu on the intro and the tutorial: a player skips both.
constexpr const char* kSkipIntro =
    "{\"time\": 0.2, \"action\": \"click\", \"path\": \"/Canvas/Intro/Skip\"}\n"
    "{\"time\": 0.5, \"action\": \"click\", \"path\": \"/Canvas/Menu/Tutorial/Skip\"}\n";
constexpr const char* kOpenShips =
    "{\"time\": 0.8, \"action\": \"click\", \"path\": \"/Canvas/Menu/Home/Card/Ships\"}\n";

class InterfaceContent : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skylance_interface_content_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The world of `screen` after its seconds of frames of 1/60 s, on a screen of `picture`.
  std::unique_ptr<skylance_host::GameSession> play(const Screen& screen, glm::ivec2 picture) {
    return render_test::play_screen(dir_, screen.name, screen.scene, screen.seconds, screen.input,
                                    sky::canvas_size(glm::vec2(picture)), log_);
  }

  fs::path dir_;
  std::ostringstream log_;
};

TEST_F(InterfaceContent, EachScreenDrawsItsTextInPlaceInOneCall) {
  const std::string menu = kSkipIntro, ships = std::string(kSkipIntro) + kOpenShips;
  const Screen screens[] = {
      {"main_menu", "MainMenu", 1.5, menu.c_str(), "Canvas/Menu/Home/Card/Play/Text"},
      {"ship_screen", "MainMenu", 1.5, ships.c_str(), "Canvas/Menu/Ships/Back/Text"},
      {"mission1_hud", "1", 20, "", nullptr},
      {"mission1_complete", "1", 240, "", nullptr},
  };
  for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
    std::string error;
    auto gl = skylance_desktop::OffscreenGl::open(size.x, size.y, 0, error);
    ASSERT_TRUE(gl) << error;
    skylance_render::FrameRenderer renderer;
    for (const Screen& s : screens) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(size.x));
      auto session = play(s, size);
      ASSERT_TRUE(session);
      gl->bind();
      renderer.draw(session->world(), size);
      renderer.end_frame();
      const Pixels p = render_test::read_pixels(*gl);
      render_test::keep_picture(p, std::string(s.name) + "_" + std::to_string(size.x));
      EXPECT_EQ(renderer.interface_stats().draw_calls, 1) << "the whole interface in one call";
      EXPECT_GT(renderer.interface_stats().triangles, 20);
      if (!s.label) continue;
      const sky::Object* o = session->world().find(s.label);
      if (!o) {
        ADD_FAILURE() << "no " << s.label;
        continue;
      }
      const sky::UiRect r = o->get<sky::RectTransform>()->screen_rect();
      const float k = static_cast<float>(size.y) / session->world().screen_size().y;
      const Box rect{static_cast<int>(r.min.x * k), static_cast<int>(size.y - r.max.y * k),
                     static_cast<int>(r.max.x * k), static_cast<int>(size.y - r.min.y * k)};
      const Box ink = render_test::ink_box(p, rect.inset(2), render_test::light);
      EXPECT_GT(ink.width(), rect.width() / 8) << "the label's text is drawn in its rect";
      EXPECT_NEAR(ink.x0 + ink.x1, rect.x0 + rect.x1, rect.width() / 20) << "centred";
    }
  }
}

}  // namespace
