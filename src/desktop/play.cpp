#include "desktop/play.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "app/run_hash.h"
#include "desktop/gl_window.h"
#include "desktop/sdl_audio.h"
#include "desktop/window_input.h"
#include "engine/content/scene_manager.h"
#include "engine/services/service_registry.h"
#include "engine/ui/canvas.h"
#include "host/window_adverts.h"
#include "render/frame_renderer.h"
#include "render/gl.h"
#include "render/overlays.h"

namespace skylance_desktop {

using skylance_host::FramePacer;
using skylance_host::kFailed;
using skylance_host::kOk;

namespace {

// A display whose swap returns in under half its refresh period does not wait for the refresh
// (a virtual display says it does and does not): the loop then paces itself.
constexpr int64_t kFramesToJudgeTheSwap = 30;

}  // namespace

std::unique_ptr<PlayWindow> PlayWindow::open(const PlayOptions& o, std::ostream& out,
                                             std::ostream& err, int& status,
                                             skylance_host::FrameClock* clock) {
  auto w = std::unique_ptr<PlayWindow>(new PlayWindow());
  w->options_ = o;
  w->out_ = &out;
  w->err_ = &err;
  w->counter_ = o.counter;
  status = kFailed;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    err << "skylance play: cannot open a window: " << SDL_GetError()
        << " (no display? `skylance snapshot` draws without one)\n";
    return nullptr;
  }
  std::string error;
  w->window_ = GlWindow::open("Skylance", o.width, o.height, o.fullscreen, error);
  if (!w->window_) {
    err << "skylance play: " << error << "\n";
    return nullptr;
  }
  w->swap_waits_ = o.vsync && w->window_->vsync();
  if (!o.vsync) SDL_GL_SetSwapInterval(0);

  skylance_host::GameOptions game = o.game;
  const glm::ivec2 picture = w->window_->picture();
  game.screen = sky::canvas_size({static_cast<float>(picture.x), static_cast<float>(picture.y)});
  PlayWindow* self = w.get();
  skylance_host::SessionHooks hooks;
  // The window's own sound and adverts in place of the headless ones, made where they are made.
  hooks.install_services = [self](sky::World& world, sky::HeadlessServices& services) {
    self->audio_ = &world.services().provide<sky::AudioService>(
        std::make_unique<SdlAudio>(world.log(), services.settings.audio));
    self->adverts_ = &world.services().provide<sky::AdService>(
        std::make_unique<skylance_host::WindowAdverts>(world, services.settings.adverts));
  };
  hooks.input_pump = [self] { self->input_->apply_sent(); };
  w->session_ = skylance_host::GameSession::open(game, err, status, "play", std::move(hooks));
  if (!w->session_) return nullptr;
  try {
    w->renderer_ = std::make_unique<skylance_render::FrameRenderer>();
  } catch (const std::runtime_error& e) {
    err << "skylance play: " << e.what() << "\n";
    status = kFailed;
    return nullptr;
  }
  w->input_ = std::make_unique<WindowInput>(*w->session_, *w->adverts_, w->recorder_, *w->window_);
  w->input_->set_screen(game.screen);  // a window that is not 16:9 records its screen
  if (!clock) {
    w->own_clock_ = std::make_unique<skylance_host::SteadyClock>();
    clock = w->own_clock_.get();
  }
  w->pacer_ = std::make_unique<FramePacer>(*clock);
  status = kOk;
  return w;
}

PlayWindow::~PlayWindow() {
  if (window_) window_->make_current();
  renderer_.reset();  // its GL objects go while the context lives
  input_.reset();
  session_.reset();  // the audio device closes with the world's services
  window_.reset();
  SDL_Quit();
}

bool PlayWindow::paused() const {
  return input_->paused();
}

glm::vec2 PlayWindow::window_point(glm::vec2 canvas) const {
  return input_->window_point(canvas);
}

bool PlayWindow::time_up() const {
  return options_.quit_after > 0.0 &&
         static_cast<double>(session_->frames()) * FramePacer::kStep + 1e-9 >= options_.quit_after;
}

bool PlayWindow::step() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (input_->handle(e)) {
      case WindowCommand::close:
        closing_ = true;
        break;
      case WindowCommand::resized:
        resized();
        break;
      case WindowCommand::toggle_counter:
        counter_ = !counter_;
        break;
      case WindowCommand::none:
        break;
    }
  }
  if (closing_) return false;
  const int steps = pacer_->begin_frame();
  input_->keyboard();
  // A paused window lets the time go by: the steps are dropped, not saved for later.
  for (int i = 0; i < steps && !input_->paused() && !time_up(); ++i) {
    adverts_->set_run_seconds(static_cast<double>(session_->frames()) * FramePacer::kStep);
    session_->tick(FramePacer::kStep);
    apply_display();
  }
  draw();
  window_->swap();
  const skylance_host::FrameFigures& f = pacer_->figures();
  if (swap_waits_ && f.frames == kFramesToJudgeTheSwap) {
    SDL_DisplayMode mode;
    const int display = std::max(SDL_GetWindowDisplayIndex(window_->window()), 0);
    const int hz = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30
                       ? mode.refresh_rate
                       : 60;
    if (f.seconds / static_cast<double>(f.frames - 1) < 0.5 / hz) swap_waits_ = false;
  }
  if (!swap_waits_) pacer_->wait_for_next_frame();
  return !session_->services().display.quit_requested() && !time_up();
}

int PlayWindow::close() {
  sky::World& w = world();
  const std::string hash = skylance_app::hash_text(session_->state_hash());
  const skylance_host::FrameFigures& f = pacer_->figures();
  const double game_seconds = static_cast<double>(f.steps) * FramePacer::kStep;
  char figures[256];
  std::snprintf(figures, sizeof figures,
                "frames drawn: %lld\nframes per second: %.1f\nslowest frame: %.1f ms\n"
                "game speed: %.2f (game seconds a wall second)\n",
                static_cast<long long>(f.frames), f.fps(), f.slowest * 1000.0,
                f.seconds > 0.0 ? game_seconds / (f.seconds + f.last) : 0.0);
  *out_ << "scene: '" << w.scenes().active_scene_name() << "'\nseed: " << options_.game.seed
        << "\nframes: " << session_->frames() << "\nstate hash: " << hash << "\n"
        << figures;
  if (options_.record.empty()) return kOk;
  skylance_host::record_adverts(*adverts_, recorder_);
  const std::string first_scene = options_.game.scene.empty() ? "0" : options_.game.scene;
  std::string error;
  if (!recorder_.write(
          options_.record,
          {first_scene, options_.game.seed, FramePacer::kStep, session_->frames(), hash}, error)) {
    *err_ << "skylance play: " << error << "\n";
    return kFailed;
  }
  *out_ << "recorded: " << options_.record.string() << " (" << recorder_.size() << " actions)\n";
  return kOk;
}

void PlayWindow::resized() {
  const glm::ivec2 p = window_->picture();
  input_->set_screen(sky::canvas_size({static_cast<float>(p.x), static_cast<float>(p.y)}));
}

void PlayWindow::apply_display() {
  // Each resolution the game asked of the display since the last look.
  const sky::HeadlessDisplay& display = session_->services().display;
  const std::vector<std::string>& calls = display.calls();
  bool asked = false;
  for (size_t i = display_calls_seen_; i < calls.size(); ++i)
    asked = asked || calls[i].rfind("resolution", 0) == 0;
  display_calls_seen_ = calls.size();
  // A scene's own start asks in the tick it comes in and the next (the settings restore the
  // stored resolution, the intro asks for its screen mode): those are not the player's pick,
  // and the window keeps the size and mode it was opened with.
  const int activations = world().scenes().activations();
  if (activations != activations_seen_) {
    activations_seen_ = activations;
    settling_ticks_ = kSettlingTicks;
  }
  if (settling_ticks_ > 0) {
    --settling_ticks_;
    return;
  }
  if (!asked) return;
  // The player picked a resolution (the one shown, too): a window takes its size; a
  // full-screen window stays so.
  const sky::Resolution wanted = display.current_resolution();
  if (!options_.fullscreen) SDL_SetWindowSize(window_->window(), wanted.width, wanted.height);
  resized();
}

void PlayWindow::draw() {
  // Another context (an off-screen picture's) may have been current since the last frame.
  window_->make_current();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  skylance_render::Covers covers;
  if (adverts_->showing())
    covers.advert = {adverts_->seconds_left(), adverts_->skipping(), adverts_->can_skip()};
  covers.paused = input_->paused();
  const skylance_host::FrameFigures& f = pacer_->figures();
  if (counter_) covers.counter = skylance_render::FrameCounter{f.recent_fps, f.last};
  skylance_render::draw_covered_frame(*renderer_, world(), window_->picture(), covers);
}

std::vector<uint8_t> PlayWindow::read_frame() {
  draw();
  return window_->read_rgba();
}

int play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  int status = kOk;
  std::unique_ptr<PlayWindow> window = PlayWindow::open(options, out, err, status);
  if (!window) return status;
  while (window->step()) {
  }
  return window->close();
}

}  // namespace skylance_desktop
