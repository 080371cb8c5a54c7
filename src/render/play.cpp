/*
 * Plays a game session in an SDL window, one fixed-length tick for each unpaused pass of step().
 * Events and polled keys become closures queued in sent_ and entries in recorder_ stamped with the
 * coming tick's start; the input pump that open() hands to the session runs the closures inside
 * that tick. The picture is then drawn, with the advert or pause cover over it, and the pass waits
 * for its deadline. step() and close() rely on the session, painter and advert service that a
 * successful open() sets up.
 */
#include "render/play.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/scene_manager.h"
#include "engine/core/binding.h"
#include "engine/platform/settings.h"
#include "engine/services/service_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/flow/pausemenu.h"
#include "render/sdl_audio.h"
#include "render/window_adverts.h"

namespace skylance_render {

namespace {

constexpr int kMouse = 0;  // the mouse is finger 0; touch fingers count from 1

// The keys of each named input: a pair of keys for an axis (negative, positive), keys for a button.
struct AxisKeys {
  // A string literal, so the closures queued by keyboard() can keep the bare pointer until the
  // next tick.
  const char* name;
  SDL_Scancode minus[2];
  SDL_Scancode plus[2];
};
constexpr AxisKeys kAxes[] = {
    {"Horizontal", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}},
    {"Vertical", {SDL_SCANCODE_S, SDL_SCANCODE_DOWN}, {SDL_SCANCODE_W, SDL_SCANCODE_UP}},
};
constexpr SDL_Scancode kFireKeys[] = {SDL_SCANCODE_SPACE, SDL_SCANCODE_LCTRL};

bool declared(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Sixteen digits and the terminator fill the 17 bytes; the zero padding keeps the width fixed, so
// 255 gives "00000000000000ff".
std::string hex(uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

std::unique_ptr<PlayWindow> PlayWindow::open(const PlayOptions& o, std::ostream& out,
                                             std::ostream& err, int& status) {
  // Owned from the start, so each early return below runs the destructor, which skips a window or
  // renderer not yet made.
  auto w = std::unique_ptr<PlayWindow>(new PlayWindow());
  w->options_ = o;
  w->out_ = &out;
  w->err_ = &err;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    err << "skylance play: cannot open a window: " << SDL_GetError()
        << " (no display? `skylance snapshot` draws without one)\n";
    status = kFailed;
    return nullptr;
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  w->window_ = SDL_CreateWindow("Skylance", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                o.height, flags);
  if (!w->window_) {
    err << "skylance play: cannot open a window: " << SDL_GetError() << "\n";
    status = kFailed;
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_PRESENTVSYNC);
  // The software renderer is asked for without vsync; the delay at the end of step() then sets the
  // pace.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    err << "skylance play: no renderer for the window: " << SDL_GetError() << "\n";
    status = kFailed;
    return nullptr;
  }
  // One tick per display refresh, of a fixed length, so a recorded session replays exactly.
  SDL_DisplayMode mode;
  // The index is negative on failure, and display 0 stands in. A refresh rate that is unknown (0)
  // or under 30 leaves the default of 1/60 s; 144 Hz gives about 0.00694 s.
  const int display = SDL_GetWindowDisplayIndex(w->window_);
  if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate >= 30)
    w->frame_seconds_ = 1.0 / mode.refresh_rate;

  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(w->renderer_, &pw, &ph);
  // A copy, so that only the session sees the changed screen. The canvas comes from the renderer's
  // output in pixels, which on a high-density display is larger than the window's own size.
  GameOptions game = o.game;
  game.screen = sky::canvas_size({static_cast<float>(pw), static_cast<float>(ph)});
  // The hooks outlive this function, so they hold the object's address, which stays the same when
  // the unique_ptr is returned.
  PlayWindow* self = w.get();
  SessionHooks hooks;
  // The window's own sound and adverts in place of the headless ones, made where they are made.
  hooks.install_services = [self](sky::World& world, sky::HeadlessServices& services) {
    // The world's services own both objects; audio_ and adverts_ only borrow them and are valid no
    // longer than session_. They are filled in while GameSession::open runs below, before the
    // first step() uses them.
    self->audio_ = &world.services().provide<sky::AudioService>(
        std::make_unique<SdlAudio>(world.log(), services.settings.audio));
    self->adverts_ = &world.services().provide<sky::AdService>(
        std::make_unique<WindowAdverts>(world, services.settings.adverts));
  };
  hooks.input_pump = [self] { self->apply_sent(); };
  w->session_ = GameSession::open(game, err, status, "play", std::move(hooks));
  if (!w->session_) return nullptr;
  try {
    w->painter_ = std::make_unique<FramePainter>(w->renderer_);
  } catch (const std::runtime_error& e) {
    err << "skylance play: " << e.what() << "\n";
    status = kFailed;
    return nullptr;
  }
  // Starting from the current choice means apply_display() leaves the window at the size asked for
  // in the options until the game changes its resolution.
  w->applied_ = w->session_->services().display.current_resolution();
  w->next_frame_at_ = SDL_GetPerformanceCounter();
  status = kOk;
  return w;
}

PlayWindow::~PlayWindow() {
  // The painter was made on the renderer, so it goes first. The session must go before SDL_Quit(),
  // while SDL can still close the audio device.
  painter_.reset();
  session_.reset();  // the audio device closes with the world's services
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool PlayWindow::step() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  // Events are drained before the tick so that input takes effect in this same pass. A close
  // request ends here, without a further tick or picture.
  if (closing_) return false;
  keyboard();
  if (!window_paused_) {
    // The advert service gets the start time of the tick about to run, the same clock that stamps
    // the recorded input. frames_ goes up only after the tick, so next_tick_time() still gives
    // that start while the tick runs.
    adverts_->set_run_seconds(next_tick_time());
    session_->tick(frame_seconds_);
    ++frames_;
    apply_display();
  }
  // Drawn while paused as well, so the pause cover appears and the window stays responsive.
  draw();
  // Keep to the refresh rate where the renderer does not wait for the display itself.
  const uint64_t period =
      static_cast<uint64_t>(frame_seconds_ * static_cast<double>(SDL_GetPerformanceFrequency()));
  // The deadline moves on by whole periods, not from the present time, so the delay's rounding
  // down to milliseconds does not add up over many frames.
  next_frame_at_ += period;
  const uint64_t now = SDL_GetPerformanceCounter();
  if (next_frame_at_ > now)
    SDL_Delay(static_cast<Uint32>((next_frame_at_ - now) * 1000 / SDL_GetPerformanceFrequency()));
  else
    next_frame_at_ = now;  // late: do not race to catch up
  if (session_->services().display.quit_requested()) return false;
  // The small margin absorbs rounding in the product: at 60 Hz a limit of 1 second ends after 60
  // frames even if the product falls just short of 1. Paused passes add no frames and so do not
  // count.
  if (options_.quit_after > 0.0 &&
      static_cast<double>(frames_) * frame_seconds_ + 1e-9 >= options_.quit_after)
    return false;
  return true;
}

int PlayWindow::close() {
  sky::World& w = world();
  // Taken once, after the last tick, so that the printed hash and the recorded one are the same.
  const std::string hash = hex(session_->state_hash());
  *out_ << "scene: '" << w.scenes().active_scene_name() << "'\nseed: " << options_.game.seed
        << "\nframes: " << frames_ << "\nstate hash: " << hash << "\n";
  if (options_.record.empty()) return kOk;
  // An outcome is queued a tick before the tick that showed its advert: a press delivered in that
  // tick's pointer phase shows it before the tick's pump would queue anything.
  for (const WindowAdverts::Record& r : adverts_->played())
    recorder_.advert(std::max(0.0, r.run_seconds - frame_seconds_), r.outcome);
  // An empty scene option means build index 0, and the recording names it outright.
  std::string first_scene = options_.game.scene.empty() ? "0" : options_.game.scene;
  std::string error;
  if (!recorder_.write(options_.record,
                       {first_scene, options_.game.seed, frame_seconds_, frames_, hash}, error)) {
    *err_ << "skylance play: " << error << "\n";
    return kFailed;
  }
  *out_ << "recorded: " << options_.record.string() << " (" << recorder_.size() << " actions)\n";
  return kOk;
}

// ---- input ------------------------------------------------------------------------------------

glm::vec2 PlayWindow::canvas_of_window(glm::vec2 p) const {
  // Mouse events come in window coordinates, not renderer pixels, so the window's size is the
  // divisor here. The canvas has y upwards, hence the flip: in a 1280×720 window on a 1920×1080
  // canvas, (320, 180) becomes (480, 810).
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const glm::vec2 screen = session_->world().screen_size();
  return {p.x / static_cast<float>(ww) * screen.x,
          (1.0f - p.y / static_cast<float>(wh)) * screen.y};
}

// The inverse of canvas_of_window(): with the same sizes, (480, 810) goes back to (320, 180).
glm::vec2 PlayWindow::window_point(glm::vec2 canvas) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const glm::vec2 screen = session_->world().screen_size();
  return {canvas.x / screen.x * static_cast<float>(ww),
          (1.0f - canvas.y / screen.y) * static_cast<float>(wh)};
}

void PlayWindow::pointer(std::string_view action, int id, glm::vec2 canvas) {
  // While an advert covers the window its skip control takes the presses, not the game; and a
  // paused window takes none. Drags and releases still reach the game, so a finger that pressed
  // before the cover came up is let go.
  const bool press = action == "pointer_down";
  // skip_rect() is in renderer pixels with y down, so the canvas point is turned into those before
  // the test. A press under the cover ends here whether it hits or misses, and is neither queued
  // nor recorded.
  if (press && adverts_->showing()) {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const glm::vec2 picture{static_cast<float>(pw), static_cast<float>(ph)};
    const glm::vec2 screen = world().screen_size();
    const SDL_FPoint p{canvas.x / screen.x * picture.x, (1.0f - canvas.y / screen.y) * picture.y};
    const SDL_FRect r = skip_rect(picture);
    if (p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h) adverts_->skip();
    return;
  }
  // No tick runs while the window is paused, so drags and releases let through here stay in sent_
  // until the first tick afterwards.
  if (press && window_paused_) return;
  sky::World* w = &world();
  if (action == "pointer_down")
    send([w, id, canvas] { w->pointer_down(id, canvas); });
  else if (action == "pointer_drag")
    send([w, id, canvas] { w->pointer_drag(id, canvas); });
  else
    send([w, id, canvas] { w->pointer_up(id, canvas); });
  // Has to follow send(), which sets the recorder's time for this entry.
  recorder_.pointer(action, id, canvas);
}

void PlayWindow::send(std::function<void()> action) {
  recorder_.set_time(next_tick_time());
  sent_.push_back(std::move(action));
}

// The list is moved out before it is run, so an action that queues another adds it to the fresh
// list for the next tick and cannot disturb this loop. clear() makes sure the moved-from vector is
// empty.
void PlayWindow::apply_sent() {
  std::vector<std::function<void()>> due = std::move(sent_);
  sent_.clear();
  for (const auto& action : due) action();
}

void PlayWindow::handle(const SDL_Event& e) {
  // Touch positions arrive as fractions of the window from 0 to 1 with y down, so they scale
  // straight to the canvas without the window's size.
  const glm::vec2 screen = world().screen_size();
  switch (e.type) {
    case SDL_QUIT:
      closing_ = true;
      break;
    case SDL_WINDOWEVENT:
      // SDL sends this event for changes made by the program as well as by the user.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id; taking them would press finger 0
      // along with the touch finger.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouse_down_ = true;
      pointer("pointer_down", kMouse, canvas_of_window({e.button.x, e.button.y}));
      break;
    case SDL_MOUSEMOTION:
      // Movement counts as a drag only while the left button is held, so plain hovering is neither
      // sent nor recorded.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
      pointer("pointer_drag", kMouse, canvas_of_window({e.motion.x, e.motion.y}));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouse_down_)
        break;
      mouse_down_ = false;
      pointer("pointer_up", kMouse, canvas_of_window({e.button.x, e.button.y}));
      break;
    case SDL_FINGERDOWN: {
      // The lowest free identifier from 1 up, as a touch screen numbers its fingers.
      int id = 1;
      // Scans all fingers again after each step up, because the map is ordered by SDL's finger id
      // and not by ours. With 1 and 3 in use, 1 is taken, 2 is not, and the new finger gets 2.
      for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [finger, used] : fingers_) taken = taken || used == id;
        if (taken) ++id;
      }
      fingers_[e.tfinger.fingerId] = id;
      pointer("pointer_down", id, {e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y});
      break;
    }
    case SDL_FINGERMOTION:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end())
        pointer("pointer_drag", it->second,
                {e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y});
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        // Copied before the erase, which invalidates the iterator. Erasing frees the number for
        // the next finger that lands.
        const int id = it->second;
        fingers_.erase(it);
        pointer("pointer_up", id, {e.tfinger.x * screen.x, (1.0f - e.tfinger.y) * screen.y});
      }
      break;
    case SDL_KEYDOWN:
      // Key repeats are left out, or holding Escape would flip the pause on and off.
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE && !e.key.repeat) escape();
      break;
    default:
      break;
  }
}

// Reads the state that event polling has just updated, so it must run after the event loop in
// step(). While paused or under an advert nothing is sent; a key released meanwhile shows up as a
// change on the first pass afterwards.
void PlayWindow::keyboard() {
  if (window_paused_ || adverts_->showing()) return;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  sky::Input& input = session_->services().input;
  const sky::InputSettings& names = session_->services().settings.input;
  for (const AxisKeys& a : kAxes) {
    if (!declared(names.axes, a.name)) continue;
    // Each side counts once however many of its keys are held, and opposite sides cancel: D with
    // Right gives 1, A with D gives 0.
    const float value = static_cast<float>((keys[a.plus[0]] || keys[a.plus[1]]) -
                                           (keys[a.minus[0]] || keys[a.minus[1]]));
    // A new axis starts at 0, so one that has not been touched sends nothing.
    auto [it, fresh] = axes_.try_emplace(a.name, 0.0f);
    if (it->second == value) continue;
    it->second = value;
    send([&input, name = a.name, value] { input.set_axis(name, value); });
    recorder_.axis(a.name, value);
  }
  bool fire = false;
  for (SDL_Scancode k : kFireKeys) fire = fire || keys[k];
  // fire_ follows the keys only if the content declares the button; with both fire keys held,
  // letting go of one changes nothing.
  if (fire != fire_ && declared(names.buttons, "Fire1")) {
    fire_ = fire;
    send([&input, fire] { input.set_button("Fire1", fire); });
    recorder_.button("Fire1", fire);
  }
}

// Tries three ways in turn: stopping the window's ticks, clicking a usable button bound to the
// wanted operation, and calling the menu itself.
void PlayWindow::escape() {
  auto* menu = world().find_component<skylance::pausemenu>();
  if (!menu) {
    // A scene without a pause menu (the main menu, a test scene): the window stops ticking.
    window_paused_ = !window_paused_;
    return;
  }
  const char* operation = skylance::pausemenu::GameIsPaused ? "Resume" : "Paused";
  // Through the scene's own pause button when it has one, so the recording can replay it.
  for (sky::Button* b : world().find_components<sky::Button>())
    for (const sky::Binding& binding : b->on_click)
      if (binding.component == "pausemenu" && binding.operation == operation && b->interactable &&
          b->object().active() && b->enabled) {
        // The click happens in the next tick, so the button is held by reference and looked up
        // again then, and skipped if the lookup gives null.
        send([ref = b->ref_as<sky::Button>()] {
          if (sky::Button* button = ref.get()) button->click();
        });
        recorder_.click("/" + b->object().path());
        return;
      }
  // Fixed now, so that the queued call carries out the operation named in the note below even if
  // the flag changes before the tick.
  const bool paused = skylance::pausemenu::GameIsPaused;
  send([ref = menu->ref_as<skylance::pausemenu>(), paused] {
    if (skylance::pausemenu* m = ref.get()) paused ? m->Resume() : m->Paused();
  });
  recorder_.note(std::string("Escape called pausemenu.") + operation +
                 "() directly: the scene has no button for it, so a replay does not pause");
}

void PlayWindow::resized() {
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  world().set_screen_size(sky::canvas_size({static_cast<float>(pw), static_cast<float>(ph)}));
}

void PlayWindow::apply_display() {
  // The settings screen's resolution and full-screen choice, as the window can take them.
  const sky::Resolution wanted = session_->services().display.current_resolution();
  // Acts on a change of the game's choice only, so a window resized by hand is not pulled back
  // each frame.
  if (wanted == applied_) return;
  applied_ = wanted;
  SDL_SetWindowFullscreen(window_, wanted.full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Full screen is left first, because SDL does not apply a new window size to a full-screen
  // window. The direct call to resized() lets this pass's picture use the new canvas without
  // waiting for the event.
  if (!wanted.full_screen) SDL_SetWindowSize(window_, wanted.width, wanted.height);
  resized();
}

// ---- drawing ----------------------------------------------------------------------------------

void PlayWindow::draw() {
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  const glm::vec2 picture{static_cast<float>(pw), static_cast<float>(ph)};
  painter_->paint(world(), picture);
  WidgetPainter& ui = painter_->widgets();
  // Turns lengths in canvas units into pixels: a picture twice the reference height gives k = 2.
  // The covers are painted after the world so that they lie on top, the pause cover last.
  const float k = picture.y / sky::kReferenceCanvas.y;
  if (adverts_->showing()) draw_advert(picture);
  if (window_paused_) {
    ui.fill({0, 0, picture.x, picture.y}, {0, 0, 0, 0.55f});
    ui.text({0, picture.y * 0.4f, picture.x, 120 * k}, "Paused", {1, 1, 1, 1}, 96 * k, 1, true);
    ui.text({0, picture.y * 0.4f + 130 * k, picture.x, 60 * k}, "Press Escape to go on",
            {0.85f, 0.9f, 1, 1}, 40 * k, 1);
  }
  painter_->end_frame();
  SDL_RenderPresent(renderer_);
}

// Used for drawing and for the hit test in pointer(), so the two agree. It keeps 60 units from the
// right and bottom edges: in a 1920×1080 picture with k = 1 it spans x 1500 to 1860 and y 910 to
// 1020.
SDL_FRect PlayWindow::skip_rect(glm::vec2 picture) const {
  const float k = picture.y / sky::kReferenceCanvas.y;
  return {picture.x - 420 * k, picture.y - 170 * k, 360 * k, 110 * k};
}

void PlayWindow::draw_advert(glm::vec2 picture) {
  WidgetPainter& ui = painter_->widgets();
  const float k = picture.y / sky::kReferenceCanvas.y;
  ui.fill({0, 0, picture.x, picture.y}, {0.02f, 0.02f, 0.05f, 1});
  ui.text({0, picture.y * 0.3f, picture.x, 140 * k}, "Advert", {1, 0.85f, 0.3f, 1}, 110 * k, 1,
          true);
  // Rounds up so that the count reaches 0 only at the end: 2.4 s shows 3. The small amount taken
  // off stops 3.0000001 from showing as 4.
  const int left = static_cast<int>(std::ceil(adverts_->seconds_left() - 1e-6));
  const std::string status = adverts_->skipping() ? "Skipped: closing in " + std::to_string(left)
                                                  : "Reward in " + std::to_string(left);
  ui.text({0, picture.y * 0.3f + 170 * k, picture.x, 80 * k}, status, {1, 1, 1, 1}, 56 * k, 1);
  if (adverts_->can_skip()) {
    const SDL_FRect r = skip_rect(picture);
    ui.fill(r, {0.85f, 0.3f, 0.25f, 1});
    ui.text(r, "Skip", {1, 1, 1, 1}, 56 * k, 1, true);
  }
}

int play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  int status = kOk;
  std::unique_ptr<PlayWindow> window = PlayWindow::open(options, out, err, status);
  if (!window) return status;
  while (window->step()) {
  }
  // Runs while the window still exists, since the hash and scene name are read from its world.
  return window->close();
}

}  // namespace skylance_render
