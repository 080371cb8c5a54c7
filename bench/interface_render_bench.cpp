// What the interface costs a frame: the main menu (as a fresh save shows it once the intro and
// the tutorial are skipped) gathered into the frame's batch, then drawn, off-screen on whatever
// OpenGL ES the machine has (Mesa's software rasteriser without a GPU). The first frame of a
// screen also bakes its glyphs; that spike is measured on its own.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/offscreen_gl.h"
#include "engine/ui/canvas.h"
#include "host/game_session.h"
#include "render/font_faces.h"
#include "render/glyph_atlas.h"
#include "render/interface_pass.h"
#include "render/text_painter.h"
#include "render/ui_batch.h"

namespace {

using namespace skylance_render;
using skylance_host::GameOptions;
using skylance_host::GameSession;

// The menu's world after 1.5 s with the intro and the tutorial skipped, on a screen of `picture`.
std::unique_ptr<GameSession> main_menu(glm::ivec2 picture) {
  const auto input = std::filesystem::temp_directory_path() /
                     ("skylance_interface_bench_" + std::to_string(getpid()) + ".jsonl");
  std::ofstream(input)
      << "{\"time\": 0.2, \"action\": \"click\", \"path\": \"/Canvas/Intro/Skip\"}\n"
         "{\"time\": 0.5, \"action\": \"click\", \"path\": "
         "\"/Canvas/Menu/Tutorial/Skip\"}\n";
  GameOptions o;
  o.content_dir = SKYLANCE_CONTENT_DIR;
  o.scene = "MainMenu";
  o.input = input;
  o.screen = sky::canvas_size(glm::vec2(picture));
  std::ostringstream err;
  int status = 0;
  auto session = GameSession::open(o, err, status, "bench");
  std::filesystem::remove(input);
  if (!session) return nullptr;
  for (int i = 0; i < 90; ++i) session->tick(1.0 / 60.0);
  return session;
}

struct Rig {
  std::unique_ptr<skylance_desktop::OffscreenGl> gl;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<FontFaces> faces;
  std::unique_ptr<GlyphAtlas> atlas;
  std::unique_ptr<UiBatch> batch;
  std::unique_ptr<TextPainter> text;
  std::unique_ptr<InterfacePass> pass;

  bool open(benchmark::State& state, glm::ivec2 picture) {
    std::string error;
    gl = skylance_desktop::OffscreenGl::open(picture.x, picture.y, 0, error);
    session = gl ? main_menu(picture) : nullptr;
    if (!gl || !session) {
      state.SkipWithError(gl ? "the main menu did not open" : error.c_str());
      return false;
    }
    faces = std::make_unique<FontFaces>();
    atlas = std::make_unique<GlyphAtlas>(*faces);
    batch = std::make_unique<UiBatch>();
    text = std::make_unique<TextPainter>(*faces, *atlas, *batch);
    pass = std::make_unique<InterfacePass>(*text, *batch);
    gl->bind();
    return true;
  }
  void report(benchmark::State& state) const {
    state.counters["draw_calls"] = batch->stats().draw_calls;
    state.counters["triangles"] = static_cast<double>(batch->stats().triangles);
    state.counters["glyphs_baked"] = static_cast<double>(atlas->glyphs());
  }
};

glm::ivec2 picture_of(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// The CPU's part alone: walking the draw list, setting the text, filling the vertex arrays.
void BM_MainMenuGather(benchmark::State& state) {
  Rig rig;
  if (!rig.open(state, picture_of(state))) return;
  const sky::World& world = rig.session->world();
  for (auto _ : state) {
    rig.batch->begin(picture_of(state));
    rig.pass->gather(world, picture_of(state));
  }
  rig.batch->flush(*rig.atlas);
  rig.report(state);
}

// Whole interface frames: gathered, sent, drawn and waited for; `first` empties the atlas
// before each, so that every glyph is baked again as on a screen's first frame.
void draw_frames(benchmark::State& state, bool first) {
  Rig rig;
  if (!rig.open(state, picture_of(state))) return;
  const sky::World& world = rig.session->world();
  for (auto _ : state) {
    if (first) rig.atlas->clear();
    rig.batch->begin(picture_of(state));
    rig.pass->gather(world, picture_of(state));
    rig.batch->flush(*rig.atlas);
    glFinish();
  }
  rig.report(state);
}

void BM_MainMenuFrame(benchmark::State& state) {
  draw_frames(state, false);
}
void BM_MainMenuFirstFrame(benchmark::State& state) {
  draw_frames(state, true);
}

}  // namespace

BENCHMARK(BM_MainMenuGather)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFirstFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);
