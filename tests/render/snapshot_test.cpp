// Pictures without a display: `skylance snapshot` as a user runs it, and frames drawn off-screen
// from worlds set up as the runner sets them up, checked region by region.

#include "desktop/snapshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "flight_scene.h"
#include "host/game_session.h"
#include "pixels.h"

namespace {

namespace fs = std::filesystem;
using render_test::Pixels;
using render_test::Rgba;

// The tests get pictures in two ways: by running the built binary through a shell and decoding the
// PNG it leaves, or by playing a game session in this process and drawing its world off-screen.
// Both end as Pixels, which are compared by counting differing pixels or by the share of a region
// that passes a colour test. The fixture writes its two scenes into a folder of its own before
// each test and removes the folder afterwards. A session must stay alive while its world is drawn
// or measured.
struct Result {
  int status = -1;
  std::string output;
};

// The whole line goes through the shell: `env` stands in front as an assignment such as NAME=value
// and so holds for this one run, and `args` is pasted in unquoted, so a caller quotes what needs
// it. Standard error joins standard output, which lets tests search `output` for error messages.
Result skylance(const std::string& args, const std::string& env = "") {
  const std::string command = env + " '" + SKYLANCE_BINARY + "' " + args + " 2>&1";
  Result r;
  FILE* pipe = popen(command.c_str(), "r");
  // The status stays -1 here, which no test expects, so a command that never started cannot pass
  // for one that succeeded or refused.
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
  const int raw = pclose(pipe);
  // Only a normal exit has an exit code; an end by a signal reads as -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// A PNG file's pixels; none when it cannot be read.
Pixels load_png(const fs::path& file) {
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, so the buffer is w * h * 4
  // bytes, the layout Pixels::at() indexes.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) return {};
  // The pixels are copied into the vector, so stb's own buffer can be freed right after.
  Pixels p{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
  stbi_image_free(data);
  return p;
}

// Every pixel of two pictures of one size that differ, and those of them outside a region.
struct Difference {
  int inside = 0, outside = 0;
};
// Counts the whole picture and then the region, and takes the rest as outside: 200 differing
// pixels in all with 180 in the region give {180, 20}. The region must lie within both pictures,
// since the pixel reads check no bounds.
Difference difference(const Pixels& a, const Pixels& b, int x0, int y0, int x1, int y1) {
  const int all = a.differing(b, 0, 0, a.width, a.height);
  const int inside = a.differing(b, x0, y0, x1, y1);
  return {inside, all - inside};
}

class Snapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("skylance_snapshot_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    flight_ = render_test::write_flight_scene(dir_);
    menu_ = render_test::write_menu_scene(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A world played to `seconds` of game time as `snapshot` plays it.
  std::unique_ptr<skylance_host::GameSession> played(const std::string& scene, double seconds,
                                                     uint64_t seed = 1,
                                                     glm::vec2 picture = {1280, 720},
                                                     const fs::path& input = {}) {
    skylance_host::GameOptions o;
    o.content_dir = SKYLANCE_CONTENT_DIR;
    o.scene = scene;
    o.seed = seed;
    o.input = input;
    // The world is laid out on a canvas derived from the picture's size, not in picture pixels;
    // picture_rect() scales back.
    o.screen = sky::canvas_size(picture);
    int status = 0;
    auto session = skylance_host::GameSession::open(o, log_, status, "test");
    EXPECT_TRUE(session) << log_.str();
    // EXPECT_TRUE records the failure but does not stop the test, so callers must check for null
    // before they use the session.
    if (!session) return nullptr;
    while (session->world().time().game_clock + 1e-9 < seconds) session->tick(1.0 / 60.0);
    // The 1e-9 in the loop's condition absorbs rounding in the summed clock: should 30 ticks add
    // up to a hair under 0.5, no 31st tick is played.
    return session;
  }
  Pixels picture(sky::World& world, int w = 1280, int h = 720) {
    Pixels p{w, h, skylance_desktop::draw_picture(world, w, h, 4, log_)};
    // An ASSERT cannot be used in a function that returns a value, so a failed drawing is recorded
    // here and the empty picture still goes back to the caller.
    EXPECT_FALSE(p.rgba.empty()) << log_.str();
    return p;
  }
  // A widget's rect in picture pixels, y down: x0, y0, x1, y1.
  static std::array<int, 4> picture_rect(sky::World& world, const std::string& path, int h) {
    const sky::UiRect r = world.find(path)->get<sky::RectTransform>()->screen_rect();
    // One factor serves both axes, taken from the heights: canvas units to picture pixels.
    const float k = static_cast<float>(h) / world.screen_size().y;
    // Widget rects run y up, so the top edge, max.y, becomes the smallest row. Starts are cut down
    // and ends rounded up, so pixels the edge only partly covers count as inside: a span from
    // 100.7 to 200.3 becomes [100, 201).
    return {static_cast<int>(r.min.x * k), static_cast<int>(h - r.max.y * k),
            static_cast<int>(r.max.x * k + 0.999f), static_cast<int>(h - r.min.y * k + 0.999f)};
  }

  fs::path dir_, flight_, menu_;
  std::ostringstream log_;
};

TEST_F(Snapshot, CommandWritesAPngOfTheAskedSize) {
  struct Case {
    const char* what;
    std::string scene;
    const char* size;
    int w, h;
  };
  const Case cases[] = {{"the main menu, the default scene", "", "1280x720", 1280, 720},
                        {"a mission-like scene file", flight_.string(), "800x450", 800, 450},
                        {"a wide phone's screen", "MainMenu", "2400x1080", 2400, 1080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = dir_ / "shot.png";
    // All cases write the same file; without this, a run that wrote nothing could pass on the
    // picture of the case before.
    fs::remove(out);
    const Result r = skylance("snapshot " + c.scene + " --at 0.5 --size " + c.size + " --out '" +
                              out.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("snapshot: " + out.string()), std::string::npos) << r.output;
    const Pixels png = load_png(out);
    ASSERT_FALSE(png.rgba.empty()) << stbi_failure_reason();
    EXPECT_EQ(png.width, c.w);
    EXPECT_EQ(png.height, c.h);
    EXPECT_EQ(png.at(c.w / 2, c.h / 2).a, 255) << "an opaque picture";
  }
}

TEST_F(Snapshot, CommandRefusesBadInputNamingIt) {
  struct Case {
    const char* what;
    std::string args, env;
    int status;
    std::string message;
  };
  const std::string out = (dir_ / "x.png").string();
  const fs::path bad_input = dir_ / "bad.jsonl";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command reads it. The step is due at 0.2 s, before the picture at 1 s.
  std::ofstream(bad_input) << R"({"time": 0.2, "action": "click", "path": "/Canvas/Nothing"})"
                           << "\n";
  // Expected status 2 goes with arguments or a scene name that are refused, 1 with a failure while
  // carrying out a well-formed request.
  const Case cases[] = {
      {"an input step that cannot be carried out",
       "snapshot --at 1 --input " + bad_input.string() + " --out " + out, "", 1,
       "no object at '/Canvas/Nothing'"},
      {"a size too small", "snapshot --at 1 --size 10x10 --out " + out, "", 2, "--size"},
      {"a size that is no size", "snapshot --at 1 --size big --out " + out, "", 2, "WIDTHxHEIGHT"},
      {"no time", "snapshot --out " + out, "", 2, "--at"},
      {"too many samples", "snapshot --at 0 --samples 64 --out " + out, "", 2, "--samples"},
      {"a scene that is nowhere", "snapshot Nowhere --at 1 --out " + out, "", 2,
       "no scene named 'Nowhere'"},
      {"a folder that cannot be written", "snapshot --at 0 --out /nonexistent/dir/x.png", "", 1,
       "cannot write /nonexistent/dir/x.png"},
      {"a missing font", "snapshot --at 0 --out " + out, "SKYLANCE_FONT_DIR=/nonexistent/fonts", 1,
       "/nonexistent/fonts/DejaVuSans.ttf"},
      {"no OpenGL ES driver", "snapshot --at 0 --out " + out,
       "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/vendor.json", 1,
       "no OpenGL ES 3.0 context for the picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = skylance(c.args, c.env);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
  // One check after the loop is enough, as every case but the unwritable folder names this same
  // file.
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(Snapshot, ThePngHoldsTheFrameTheRendererDrawsForThatMoment) {
  // The command and a world played to the same time in this process give the same pixels.
  const fs::path out = dir_ / "flight.png";
  ASSERT_EQ(skylance("snapshot " + flight_.string() + " --at 0.75 --size 640x360 --seed 4 --out " +
                     out.string())
                .status,
            0);
  const Pixels png = load_png(out);
  // Scene, time, seed and size repeat the command's; a change to one side alone breaks the exact
  // comparison below.
  auto session = played(flight_.string(), 0.75, 4, {640, 360});
  ASSERT_TRUE(session && !png.rgba.empty());
  const Pixels drawn = picture(session->world(), 640, 360);
  EXPECT_EQ(png.differing(drawn, 0, 0, 640, 360), 0);
}

TEST_F(Snapshot, ScriptedInputPlaysBeforeThePicture) {
  // The play button, clicked by the script, changes the status line; the picture shows it there.
  const fs::path input = dir_ / "click.jsonl";
  std::ofstream(input) << R"({"time": 0.2, "action": "click", "path": "/Canvas/PlayButton"})"
                       << "\n";
  const fs::path clicked = dir_ / "clicked.png", idle = dir_ / "idle.png";
  ASSERT_EQ(skylance("snapshot " + menu_.string() + " --at 0.5 --size 1280x720 --input " +
                     input.string() + " --out " + clicked.string())
                .status,
            0);
  ASSERT_EQ(
      skylance("snapshot " + menu_.string() + " --at 0.5 --size 1280x720 --out " + idle.string())
          .status,
      0);
  const Pixels a = load_png(clicked), b = load_png(idle);
  ASSERT_FALSE(a.rgba.empty() || b.rgba.empty());
  // A third run, in this process and with the same script, gives access to the label's text and
  // rect, which a PNG cannot.
  auto session = played(menu_.string(), 0.5, 1, {1280, 720}, input);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->world().find("Canvas/Status")->get<sky::Label>()->text, "Taking off...");
  EXPECT_EQ(a.differing(picture(session->world()), 0, 0, 1280, 720), 0);
  const auto [x0, y0, x1, y1] = picture_rect(session->world(), "Canvas/Status", 720);
  // The two commands differ only in the script, so the change of text has to show within the
  // status line's rect.
  EXPECT_GT(difference(a, b, x0, y0, x1, y1).inside, 150);
}

TEST_F(Snapshot, TheOceanFillsTheLowerHalfOfAFlight) {
  auto session = played(flight_.string(), 1.0);
  ASSERT_TRUE(session);
  const Pixels p = picture(session->world());
  // The sea's blue: much more blue than red, and darker than the sky near the horizon.
  auto sea = [](Rgba c) { return c.b > c.r + 60 && c.b < 200 && c.r < 90; };
  // Rows count from the top, so 360 to 720 is the lower half.
  EXPECT_GT(p.share(0, 360, 1280, 720, sea), 0.7);
  EXPECT_LT(p.share(0, 0, 1280, 60, sea), 0.05) << "the top is sky";
}

TEST_F(Snapshot, TextsAreDrawnInsideTheirWidgets) {
  struct Case {
    const char* what;
    std::string scene;
    std::string label;  // the path of a Label
  };
  const Case cases[] = {{"the flight's score", flight_.string(), "Canvas/Score"},
                        {"a menu's status line", menu_.string(), "Canvas/Status"},
                        {"a menu's button text", menu_.string(), "Canvas/PlayButton/Text"},
                        {"the game's main menu: its intro", "MainMenu", "Canvas/Intro/Place"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto session = played(c.scene, 0.5);
    ASSERT_TRUE(session);
    sky::World& world = session->world();
    ASSERT_NE(world.find(c.label), nullptr);
    auto* label = world.find(c.label)->get<sky::Label>();
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->text.empty());
    const Pixels with_text = picture(world);
    // Copied before the label is cleared, for the failure message below.
    const std::string text = label->text;
    // The world is not ticked between the two pictures, so the label's text is all that changes
    // and each differing pixel belongs to it.
    label->text.clear();
    const Pixels without = picture(world);
    const auto [x0, y0, x1, y1] = picture_rect(world, c.label, 720);
    const Difference d = difference(with_text, without, x0, y0, x1, y1);
    EXPECT_GT(d.inside, 150) << "'" << text << "' shows in its rect";
    EXPECT_EQ(d.outside, 0) << "and nowhere else";
  }
}

TEST_F(Snapshot, TheHudKeepsToItsCornersOnEveryScreen) {
  // The score is anchored to the top-left corner and the health bar to the top-right one.
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto session = played(flight_.string(), 0.2, 1, {static_cast<float>(w), static_cast<float>(h)});
    ASSERT_TRUE(session);
    const Pixels p = picture(session->world(), w, h);
    // The positions below are in pixels of a 1080-high reference screen. At 1280x720 k is 2/3, so
    // the score is sought in rows 20 to 73 and columns 26 to 360.
    const float k = static_cast<float>(h) / 1080.0f;
    auto white = [](Rgba c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    auto red = [](Rgba c) { return c.r > 200 && c.g < 80 && c.b < 80; };
    const int top = static_cast<int>(30 * k), bottom = static_cast<int>(110 * k);
    EXPECT_GT(p.share(static_cast<int>(40 * k), top, static_cast<int>(540 * k), bottom, white),
              0.08);
    // 60% of a 400-wide bar, filled from its left end, 40 reference pixels from the right edge.
    const int bar_left = w - static_cast<int>(440 * k);
    EXPECT_GT(p.share(bar_left + 2, static_cast<int>(42 * k), bar_left + static_cast<int>(230 * k),
                      static_cast<int>(78 * k), red),
              0.95);
    EXPECT_LT(p.share(bar_left + static_cast<int>(250 * k), static_cast<int>(42 * k),
                      w - static_cast<int>(42 * k), static_cast<int>(78 * k), red),
              0.05);
  }
}

TEST_F(Snapshot, TheSameSeedGivesTheSamePicture) {
  auto first = played(flight_.string(), 1.0, 7);
  auto second = played(flight_.string(), 1.0, 7);
  // The seed is the same as for the other two, so only the extra half second can account for a
  // difference.
  auto later = played(flight_.string(), 1.5, 7);
  ASSERT_TRUE(first && second && later);
  const Pixels a = picture(first->world()), b = picture(second->world()),
               c = picture(later->world());
  EXPECT_EQ(a.differing(b, 0, 0, 1280, 720), 0);
  // The picture follows the game: half a second on, the sea has scrolled and the burst grown.
  EXPECT_GT(a.differing(c, 0, 0, 1280, 720), 1000);
}

}  // namespace
