// The window's own code path under a virtual display, driven through SDL's event queue on a clock
// moved by hand: an OpenGL ES 3.0 context with a depth buffer, the same frame as a picture drawn
// off-screen, a mouse that presses a menu's play button and drags its volume slider, a touch
// finger on the slider, a late frame that catches up, Escape that pauses and resumes, F3's frame
// counter, the figures printed at the end, and the recorded session replayed headless to the
// window's hash, also from a window that is not 16:9. Then the game's own main menu, whose intro
// a click closes.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "desktop/gl_window.h"
#include "desktop/play.h"
#include "desktop/snapshot.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "flight_scene.h"
#include "game/settings/Settings.h"
#include "host/manual_clock.h"
#include "pixels.h"
#include "render/gl.h"
#include "virtual_display.h"

namespace {

namespace fs = std::filesystem;
using skylance_desktop::PlayWindow;

render_test::Pixels window_frame(PlayWindow& window) {
  const glm::ivec2 size = window.gl().picture();
  return {size.x, size.y, window.read_frame()};
}

// The frame a picture of the world's present state holds, drawn off-screen with the window's
// multisampling.
render_test::Pixels picture_of(PlayWindow& window) {
  const glm::ivec2 size = window.gl().picture();
  std::ostringstream err;
  window.gl().release_current();
  render_test::Pixels p{
      size.x, size.y,
      skylance_desktop::draw_picture(window.world(), size.x, size.y, window.gl().samples(), err)};
  EXPECT_FALSE(p.rgba.empty()) << err.str();
  return p;
}

// The window shows what the renderer draws off-screen for the same world: pixels may part only
// where the two contexts' multisampling resolves an edge a little apart.
void expect_window_shows_the_picture(PlayWindow& window) {
  const render_test::Pixels shown = window_frame(window);
  const render_test::Pixels picture = picture_of(window);
  ASSERT_EQ(shown.rgba.size(), picture.rgba.size());
  EXPECT_LT(shown.differing(picture, 0, 0, shown.width, shown.height, 24),
            shown.width * shown.height / 200);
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

void push_key(SDL_Scancode key, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = sym;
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

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!render_test::VirtualDisplay::installed())
      GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it); the window is not "
                      "tested";
    display_ = std::make_unique<render_test::VirtualDisplay>();
    ASSERT_TRUE(display_->running()) << "Xvfb did not start";
    render_test::pin_display_libraries();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override { display_.reset(); }

  // A window on the hand-moved clock, pacing itself: each step() waits one 1/60 s and takes one
  // step of the game.
  std::unique_ptr<PlayWindow> open(skylance_desktop::PlayOptions o) {
    o.game.content_dir = SKYLANCE_CONTENT_DIR;
    o.vsync = false;
    int status = -1;
    auto window = PlayWindow::open(o, out_, err_, status, &clock_);
    EXPECT_TRUE(window) << err_.str();
    return window;
  }

  std::unique_ptr<render_test::VirtualDisplay> display_;
  skylance_host::ManualClock clock_;
  std::ostringstream out_, err_;
};

TEST_F(Window, AMouseSessionChangesThePanelPausesAndReplays) {
  const fs::path dir = fs::temp_directory_path() / ("skylance_window_" + std::to_string(getpid()));
  const fs::path menu = render_test::write_menu_scene(dir);
  const fs::path record = dir / "session.jsonl";
  skylance_desktop::PlayOptions o;
  o.game.scene = menu.string();
  o.game.seed = 3;
  o.record = record;
  auto window = open(o);
  ASSERT_TRUE(window);

  // The context the renderer needs: OpenGL ES 3.0 with a depth buffer.
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
  GLint depth = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
  EXPECT_GE(depth, 24);

  for (int i = 0; i < 10; ++i) ASSERT_TRUE(window->step());
  EXPECT_EQ(window->frames(), 9) << "one step a frame after the first";
  sky::World& world = window->world();
  expect_window_shows_the_picture(*window);

  const sky::UiRect button =
      world.find("Canvas/PlayButton")->get<sky::RectTransform>()->screen_rect();
  const glm::vec2 at = window->window_point(button.centre());
  push_mouse(SDL_MOUSEBUTTONDOWN, at);
  ASSERT_TRUE(window->step());
  push_mouse(SDL_MOUSEBUTTONUP, at);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->step());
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
  EXPECT_GT(world.find("Canvas/Volume")->get<sky::Slider>()->value, 0.95f);
  expect_window_shows_the_picture(*window);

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

  // A frame that comes 50 ms late takes the three steps the time needs.
  int64_t before = window->frames();
  clock_.advance(2.0 / 60.0);
  ASSERT_TRUE(window->step());
  EXPECT_EQ(window->frames(), before + 3);

  // Escape in a scene without a pause menu stops the window's game; the time that passes paused
  // is not made up afterwards.
  push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  before = window->frames();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->step());
  EXPECT_TRUE(window->paused());
  EXPECT_EQ(window->frames(), before);
  push_key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  ASSERT_TRUE(window->step());
  EXPECT_FALSE(window->paused());
  EXPECT_EQ(window->frames(), before + 1);

  // F3 shows the frame counter and hides it again.
  EXPECT_FALSE(window->counter_shown());
  push_key(SDL_SCANCODE_F3, SDLK_F3);
  ASSERT_TRUE(window->step());
  EXPECT_TRUE(window->counter_shown());
  push_key(SDL_SCANCODE_F3, SDLK_F3);
  ASSERT_TRUE(window->step());
  EXPECT_FALSE(window->counter_shown());

  const int64_t drawn = window->figures().frames;
  EXPECT_EQ(window->close(), 0) << err_.str();
  const std::string printed = out_.str();
  EXPECT_NE(printed.find("frames drawn: " + std::to_string(drawn) + "\n"), std::string::npos)
      << printed;
  char fps[64];
  std::snprintf(fps, sizeof fps, "frames per second: %.1f\n", window->figures().fps());
  EXPECT_NE(printed.find(fps), std::string::npos) << printed;
  EXPECT_NE(printed.find("slowest frame: 50.0 ms\n"), std::string::npos) << printed;
  std::ifstream file(record);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("seed 3"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("\"action\":\"pointer_down\",\"id\":0"), std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("\"action\":\"pointer_down\",\"id\":1"), std::string::npos)
      << text.str();
  const int64_t frames = window->frames();
  window.reset();

  // The recording replays headless to the hash the window printed.
  const std::string played = hash_in(printed);
  ASSERT_EQ(played.size(), 16u) << printed;
  const std::string replay =
      run_binary("run " + menu.string() + " --seed 3 --input '" + record.string() + "' --frames " +
                 std::to_string(frames) + " --until never");
  EXPECT_EQ(hash_in(replay), played) << replay << "\n" << text.str();
  // Without the input the menu ends elsewhere: the hash holds what the clicks did.
  const std::string idle = run_binary("run " + menu.string() + " --seed 3 --frames " +
                                      std::to_string(frames) + " --until never");
  EXPECT_NE(hash_in(idle), played) << idle;
  fs::remove_all(dir);
}

// A wide window lays the interface out on a wider screen: the recording says so, and its replay
// presses the same centred button, which the default 16:9 screen has elsewhere.
TEST_F(Window, AWideWindowsRecordingReplaysOnItsOwnScreen) {
  const fs::path dir =
      fs::temp_directory_path() / ("skylance_window_wide_" + std::to_string(getpid()));
  const fs::path menu = render_test::write_menu_scene(dir);
  const fs::path record = dir / "session.jsonl";
  skylance_desktop::PlayOptions o;
  o.game.scene = menu.string();
  o.width = 1400;
  o.height = 500;
  o.record = record;
  auto window = open(o);
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->step());
  sky::World& world = window->world();
  EXPECT_FLOAT_EQ(world.screen_size().x, 1400.0f * 1080.0f / 500.0f);
  const glm::vec2 at = window->window_point(
      world.find("Canvas/PlayButton")->get<sky::RectTransform>()->screen_rect().centre());
  push_mouse(SDL_MOUSEBUTTONDOWN, at);
  ASSERT_TRUE(window->step());
  push_mouse(SDL_MOUSEBUTTONUP, at);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(window->step());
  EXPECT_EQ(world.find("Canvas/Status")->get<sky::Label>()->text, "Taking off...");
  const int64_t frames = window->frames();
  EXPECT_EQ(window->close(), 0) << err_.str();
  const std::string played = hash_in(out_.str());
  window.reset();

  std::stringstream text;
  text << std::ifstream(record).rdbuf();
  EXPECT_NE(text.str().find(R"({"time":0.0,"action":"screen","width":3024.0,"height":1080.0})"),
            std::string::npos)
      << text.str();
  const std::string replay_args = "run " + menu.string() + " --seed 1 --frames " +
                                  std::to_string(frames) + " --until never --input ";
  EXPECT_EQ(hash_in(run_binary(replay_args + "'" + record.string() + "'")), played);
  // Without the screen line the press lands beside the button.
  std::string no_screen;
  for (std::string line; std::getline(text, line);)
    if (line.find(R"("action":"screen")") == std::string::npos) no_screen += line + "\n";
  const fs::path plain = dir / "plain.jsonl";
  std::ofstream(plain) << no_screen;
  EXPECT_NE(hash_in(run_binary(replay_args + "'" + plain.string() + "'")), played) << no_screen;
  fs::remove_all(dir);
}

TEST_F(Window, TheMainMenusIntroClosesWhenItsSkipButtonIsClicked) {
  auto window = open({});  // the game's own main menu, on a fresh save
  ASSERT_TRUE(window);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->step());
  sky::Object* intro = window->world().find("Canvas/Intro");
  sky::Object* skip = window->world().find("Canvas/Intro/Skip");
  ASSERT_TRUE(intro && skip);
  ASSERT_TRUE(intro->active());
  const glm::vec2 at =
      window->window_point(skip->get<sky::RectTransform>()->screen_rect().centre());
  push_mouse(SDL_MOUSEBUTTONDOWN, at);
  ASSERT_TRUE(window->step());
  push_mouse(SDL_MOUSEBUTTONUP, at);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->step());
  EXPECT_FALSE(intro->active()) << "the intro panel is gone";
  expect_window_shows_the_picture(*window);
  EXPECT_EQ(window->close(), 0) << err_.str();
}

// The window keeps the size it was opened with while the menu starts (which restores the stored
// resolution and asks for the intro's screen mode); a resolution the player picks resizes it.
TEST_F(Window, TheWindowKeepsItsSizeUntilThePlayerPicksAResolution) {
  skylance_desktop::PlayOptions o;
  o.width = 1280;
  o.height = 720;
  auto window = open(o);  // the game's own main menu, on a fresh save
  ASSERT_TRUE(window);
  auto size = [&] {
    int w = 0, h = 0;
    SDL_GetWindowSize(window->gl().window(), &w, &h);
    return glm::ivec2(w, h);
  };
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(window->step());
  EXPECT_EQ(size(), glm::ivec2(1280, 720));
  EXPECT_EQ(window->world().screen_size().y, 1080.0f);  // the canvas follows the window

  auto* settings = window->world().find("Canvas/Menu/Settings")->get<skylance::Settings>();
  ASSERT_NE(settings, nullptr);
  settings->ResolutionSettings(2);  // the third entry of the menu's list: 960x540
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->step());
  EXPECT_EQ(size(), glm::ivec2(960, 540));
  EXPECT_EQ(window->gl().picture(), glm::ivec2(960, 540));
  EXPECT_EQ(window->close(), 0) << err_.str();
}

}  // namespace
