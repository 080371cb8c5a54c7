#include "desktop/window_input.h"

#include <algorithm>

#include "desktop/gl_window.h"
#include "desktop/window_overlays.h"
#include "engine/core/binding.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "game/flow/pausemenu.h"
#include "host/frame_pacer.h"
#include "host/game_session.h"
#include "host/session_recorder.h"
#include "host/window_adverts.h"

namespace skylance_desktop {

namespace {

constexpr int kMouse = 0;  // the mouse is finger 0; touch fingers count from 1

// The keys of each named input: a pair of keys for an axis (negative, positive), keys for a button.
struct AxisKeys {
  const char* name;
  SDL_Scancode minus[2];
  SDL_Scancode plus[2];
};
constexpr AxisKeys kAxes[] = {
    {"Horizontal", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}},
    {"Vertical", {SDL_SCANCODE_S, SDL_SCANCODE_DOWN}, {SDL_SCANCODE_W, SDL_SCANCODE_UP}},
};
constexpr SDL_Scancode kFireKeys[] = {SDL_SCANCODE_SPACE, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL};
constexpr SDL_Scancode kCounterKey = SDL_SCANCODE_F3;

bool declared(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

WindowInput::WindowInput(skylance_host::GameSession& session, skylance_host::WindowAdverts& adverts,
                         skylance_host::SessionRecorder& recorder, const GlWindow& window)
    : session_(session), adverts_(adverts), recorder_(recorder), window_(window) {}

glm::vec2 WindowInput::canvas_of_window(glm::vec2 p) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.window(), &ww, &wh);
  const glm::vec2 screen = session_.world().screen_size();
  return {p.x / static_cast<float>(ww) * screen.x,
          (1.0f - p.y / static_cast<float>(wh)) * screen.y};
}

glm::vec2 WindowInput::window_point(glm::vec2 canvas) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.window(), &ww, &wh);
  const glm::vec2 screen = session_.world().screen_size();
  return {canvas.x / screen.x * static_cast<float>(ww),
          (1.0f - canvas.y / screen.y) * static_cast<float>(wh)};
}

glm::vec2 WindowInput::finger_canvas(const SDL_TouchFingerEvent& f) const {
  const glm::vec2 screen = session_.world().screen_size();
  return {f.x * screen.x, (1.0f - f.y) * screen.y};
}

void WindowInput::pointer(std::string_view action, int id, glm::vec2 canvas) {
  // Drags and releases still reach the game under a cover, so a finger that pressed before the
  // cover came up is let go.
  const bool press = action == "pointer_down";
  if (press && adverts_.showing()) {
    const glm::vec2 picture = window_.picture();
    const glm::vec2 screen = session_.world().screen_size();
    const glm::vec2 p{canvas.x / screen.x * picture.x, (1.0f - canvas.y / screen.y) * picture.y};
    const skylance_render::PictureRect r = skip_rect(picture);
    if (p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h) adverts_.skip();
    return;
  }
  if (press && paused_) return;
  sky::World* w = &session_.world();
  if (action == "pointer_down")
    send([w, id, canvas] { w->pointer_down(id, canvas); });
  else if (action == "pointer_drag")
    send([w, id, canvas] { w->pointer_drag(id, canvas); });
  else
    send([w, id, canvas] { w->pointer_up(id, canvas); });
  recorder_.pointer(action, id, canvas);
}

void WindowInput::send(std::function<void()> action) {
  recorder_.set_time(static_cast<double>(session_.frames()) * skylance_host::FramePacer::kStep);
  sent_.push_back(std::move(action));
}

void WindowInput::apply_sent() {
  std::vector<std::function<void()>> due = std::move(sent_);
  sent_.clear();
  for (const auto& action : due) action();
}

WindowCommand WindowInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return WindowCommand::close;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowCommand::resized;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouse_down_ = true;
      pointer("pointer_down", kMouse, canvas_of_window({e.button.x, e.button.y}));
      break;
    case SDL_MOUSEMOTION:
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
      for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [finger, used] : fingers_) taken = taken || used == id;
        if (taken) ++id;
      }
      fingers_[e.tfinger.fingerId] = id;
      pointer("pointer_down", id, finger_canvas(e.tfinger));
      break;
    }
    case SDL_FINGERMOTION:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end())
        pointer("pointer_drag", it->second, finger_canvas(e.tfinger));
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        const int id = it->second;
        fingers_.erase(it);
        pointer("pointer_up", id, finger_canvas(e.tfinger));
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) escape();
      if (e.key.keysym.scancode == kCounterKey) return WindowCommand::toggle_counter;
      break;
    default:
      break;
  }
  return WindowCommand::none;
}

// Held keys as fingers on the pad and the fire area. A paused window or an advert lifts them.
void WindowInput::key_fingers(const Uint8* keys) {
  skylance_host::HeldKeys held;
  if (!paused_ && !adverts_.showing()) {
    const glm::vec2 right{1.0f, 0.0f}, up{0.0f, 1.0f};
    for (const AxisKeys& a : kAxes) {
      const glm::vec2 way = a.name == std::string_view("Horizontal") ? right : up;
      held.steer += way * static_cast<float>((keys[a.plus[0]] || keys[a.plus[1]]) -
                                             (keys[a.minus[0]] || keys[a.minus[1]]));
    }
    for (SDL_Scancode k : kFireKeys) held.fire = held.fire || keys[k];
  }
  using Kind = skylance_host::FingerAction::Kind;
  for (const skylance_host::FingerAction& a : key_fingers_.update(session_.world(), held)) {
    const char* action = a.kind == Kind::down   ? "pointer_down"
                         : a.kind == Kind::drag ? "pointer_drag"
                                                : "pointer_up";
    pointer(action, a.id, a.at);
  }
}

void WindowInput::keyboard() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  key_fingers(keys);
  if (paused_ || adverts_.showing()) return;
  sky::Input& input = session_.services().input;
  const sky::InputSettings& names = session_.services().settings.input;
  for (const AxisKeys& a : kAxes) {
    if (!declared(names.axes, a.name)) continue;
    const float value = static_cast<float>((keys[a.plus[0]] || keys[a.plus[1]]) -
                                           (keys[a.minus[0]] || keys[a.minus[1]]));
    auto [it, fresh] = axes_.try_emplace(a.name, 0.0f);
    if (it->second == value) continue;
    it->second = value;
    send([&input, name = a.name, value] { input.set_axis(name, value); });
    recorder_.axis(a.name, value);
  }
  bool fire = false;
  for (SDL_Scancode k : kFireKeys) fire = fire || keys[k];
  if (fire != fire_ && declared(names.buttons, "Fire1")) {
    fire_ = fire;
    send([&input, fire] { input.set_button("Fire1", fire); });
    recorder_.button("Fire1", fire);
  }
}

void WindowInput::escape() {
  sky::World& world = session_.world();
  auto* menu = world.find_component<skylance::pausemenu>();
  if (!menu) {
    // A scene without a pause menu (the main menu, a test scene): the window stops ticking.
    paused_ = !paused_;
    return;
  }
  const char* operation = skylance::pausemenu::GameIsPaused ? "Resume" : "Paused";
  // Through the scene's own pause button when it has one, so the recording can replay it.
  for (sky::Button* b : world.find_components<sky::Button>())
    for (const sky::Binding& binding : b->on_click)
      if (binding.component == "pausemenu" && binding.operation == operation && b->interactable &&
          b->object().active() && b->enabled) {
        send([ref = b->ref_as<sky::Button>()] {
          if (sky::Button* button = ref.get()) button->click();
        });
        recorder_.click("/" + b->object().path());
        return;
      }
  const bool paused = skylance::pausemenu::GameIsPaused;
  send([ref = menu->ref_as<skylance::pausemenu>(), paused] {
    if (skylance::pausemenu* m = ref.get()) paused ? m->Resume() : m->Paused();
  });
  recorder_.note(std::string("Escape called pausemenu.") + operation +
                 "() directly: the scene has no button for it, so a replay does not pause");
}

}  // namespace skylance_desktop
