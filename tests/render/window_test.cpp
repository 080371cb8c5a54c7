// The window's own code path under a virtual display, driven through SDL's event queue: a mouse
// presses a menu's play button and drags its volume slider, a touch finger taps the slider, the
// panel changes on screen, Escape pauses and resumes, and the recorded session replays headless
// to the window's hash. Then the game's own main menu, whose intro a click closes.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "flight_scene.h"
#include "picture_checks.h"
#include "render/play.h"
#include "render/snapshot.h"
#include "virtual_display.h"

namespace {

namespace fs = std::filesystem;

// What the window shows now, read back from its renderer.
skylance_render::Picture read_window(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  skylance_render::Picture p(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, p->pixels, p->pitch);
  return p;
}

void push_mouse(Uint32 type, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
  }
  SDL_PushEvent(&e);
}

std::string run_binary(const std::string& args) {
  const std::string command = std::string("'") + SKYLANCE_BINARY + "' " + args + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

std::string hash_in(const std::string& text) {
  const size_t at = text.find("state hash: ");
  return at == std::string::npos ? "" : text.substr(at + 12, 16);
}

TEST(Window, AMouseSessionChangesThePanelPausesAndReplays) {
  if (!render_test::VirtualDisplay::installed())
    GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it); the window is not tested";
  render_test::VirtualDisplay display;
  ASSERT_TRUE(display.running()) << "Xvfb did not start";
  render_test::pin_display_libraries();
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The software renderer: the same pixels on every machine, and no OpenGL driver to load.
  setenv("SDL_RENDER_DRIVER", "software", 1);

  const fs::path dir = fs::temp_directory_path() / ("skylance_window_" + std::to_string(getpid()));
  const fs::path menu = render_test::write_menu_scene(dir);
  const fs::path record =
      fs::temp_directory_path() / ("skylance_window_" + std::to_string(getpid()) + ".jsonl");
  skylance_render::PlayOptions o;
  o.game.content_dir = SKYLANCE_CONTENT_DIR;
  o.game.scene = menu.string();
  o.game.seed = 3;
  o.record = record;
  std::ostringstream out, err;
  int status = -1;
  auto window = skylance_render::PlayWindow::open(o, out, err, status);
  ASSERT_TRUE(window) << err.str();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(window->step());

  sky::World& world = window->world();
  const sky::UiRect button =
      world.find("Canvas/PlayButton")->get<sky::RectTransform>()->screen_rect();
  const sky::UiRect status_rect =
      world.find("Canvas/Status")->get<sky::RectTransform>()->screen_rect();
  auto before = read_window(window->renderer());
  const glm::vec2 at = window->window_point(button.centre());
  push_mouse(SDL_MOUSEBUTTONDOWN, at);
  ASSERT_TRUE(window->step());
  push_mouse(SDL_MOUSEBUTTONUP, at);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->step());
  auto after = read_window(window->renderer());
  // Then a drag along the volume slider, from its left quarter to its right end.
  const sky::UiRect slider = world.find("Canvas/Volume")->get<sky::RectTransform>()->screen_rect();
  const glm::vec2 from =
      window->window_point({slider.min.x + slider.size().x * 0.25f, slider.centre().y});
  const glm::vec2 to = window->window_point({slider.max.x - 2.0f, slider.centre().y});
  push_mouse(SDL_MOUSEBUTTONDOWN, from);
  ASSERT_TRUE(window->step());
  push_mouse(SDL_MOUSEMOTION, (from + to) * 0.5f);
  ASSERT_TRUE(window->step());
  push_mouse(SDL_MOUSEMOTION, to);
  push_mouse(SDL_MOUSEBUTTONUP, to);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->step());

  EXPECT_EQ(world.find("Canvas/Status")->get<sky::Label>()->text, "Taking off...");
  // The status line's rect is where the picture changed.
  const glm::vec2 lo = window->window_point({status_rect.min.x, status_rect.max.y});
  const glm::vec2 hi = window->window_point({status_rect.max.x, status_rect.min.y});
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window->window(), &ww, &wh);
  SDL_GetRendererOutputSize(window->renderer(), &pw, &ph);
  const float sx = static_cast<float>(pw) / ww, sy = static_cast<float>(ph) / wh;
  const render_test::Difference d = render_test::difference(
      *before, *after, static_cast<int>(lo.x * sx), static_cast<int>(lo.y * sy),
      static_cast<int>(hi.x * sx) + 1, static_cast<int>(hi.y * sy) + 1);
  EXPECT_GT(d.inside, 100);

  // A touch-screen finger is a pointer of its own (1): it taps the slider's left end.
  auto push_finger = [&](Uint32 type, glm::vec2 canvas) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 77;
    e.tfinger.x = canvas.x / world.screen_size().x;
    e.tfinger.y = 1.0f - canvas.y / world.screen_size().y;
    SDL_PushEvent(&e);
  };
  const glm::vec2 left_end{slider.min.x + 1.0f, slider.centre().y};
  push_finger(SDL_FINGERDOWN, left_end);
  ASSERT_TRUE(window->step());
  push_finger(SDL_FINGERUP, left_end);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->step());
  EXPECT_LT(world.find("Canvas/Volume")->get<sky::Slider>()->value, 0.05f);

  // Escape in a scene without a pause menu stops the window's game until it is pressed again.
  auto escape = [] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
  };
  escape();
  const int64_t before_pause = window->frames();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->step());
  EXPECT_TRUE(window->paused());
  EXPECT_EQ(window->frames(), before_pause);
  escape();
  ASSERT_TRUE(window->step());
  EXPECT_FALSE(window->paused());
  EXPECT_EQ(window->frames(), before_pause + 1);

  EXPECT_EQ(window->close(), 0) << err.str();
  EXPECT_NE(out.str().find("state hash: "), std::string::npos) << out.str();
  std::ifstream file(record);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("seed 3"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("\"action\":\"pointer_down\",\"id\":0"), std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("\"action\":\"pointer_down\",\"id\":1"), std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("\"action\":\"pointer_up\",\"id\":0"), std::string::npos) << text.str();
  const int64_t frames = window->frames();
  window.reset();

  // The recording replays headless to the hash the window printed.
  const std::string played = hash_in(out.str());
  ASSERT_EQ(played.size(), 16u) << out.str();
  const std::string replay =
      run_binary("run " + menu.string() + " --seed 3 --input '" + record.string() + "' --frames " +
                 std::to_string(frames) + " --until never");
  EXPECT_EQ(hash_in(replay), played) << replay << "\n" << text.str();
  // Without the input the menu ends elsewhere: the hash holds what the clicks did.
  const std::string idle = run_binary("run " + menu.string() + " --seed 3 --frames " +
                                      std::to_string(frames) + " --until never");
  EXPECT_NE(hash_in(idle), played) << idle;
  fs::remove(record);
  fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(Window, TheMainMenusIntroClosesWhenItsSkipButtonIsClicked) {
  if (!render_test::VirtualDisplay::installed())
    GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it); the window is not tested";
  render_test::VirtualDisplay display;
  ASSERT_TRUE(display.running()) << "Xvfb did not start";
  render_test::pin_display_libraries();
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);

  skylance_render::PlayOptions o;
  o.game.content_dir = SKYLANCE_CONTENT_DIR;  // the game's own main menu, on a fresh save
  std::ostringstream out, err;
  int status = -1;
  auto window = skylance_render::PlayWindow::open(o, out, err, status);
  ASSERT_TRUE(window) << err.str();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->step());
  sky::Object* intro = window->world().find("Canvas/Intro");
  sky::Object* skip = window->world().find("Canvas/Intro/Skip");
  ASSERT_TRUE(intro && skip);
  ASSERT_TRUE(intro->active());
  const glm::vec2 at =
      window->window_point(skip->get<sky::RectTransform>()->screen_rect().centre());
  auto before = read_window(window->renderer());
  push_mouse(SDL_MOUSEBUTTONDOWN, at);
  ASSERT_TRUE(window->step());
  push_mouse(SDL_MOUSEBUTTONUP, at);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->step());
  EXPECT_FALSE(intro->active()) << "the intro panel is gone";
  auto after = read_window(window->renderer());
  // The whole window changed from the intro's dark card to the menu behind it.
  EXPECT_GT(render_test::difference(*before, *after, 0, 0, 0, 0).outside,
            before->w * before->h / 4);
  EXPECT_EQ(window->close(), 0) << err.str();
}

}  // namespace
