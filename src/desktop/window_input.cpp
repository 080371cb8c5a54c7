/*
 * Passes SDL events and the polled keyboard state to a PlayerInput, and returns to the caller what
 * the window itself must do. handle() takes one event at a time, while keyboard() reads which keys
 * are down instead of following key events. Pointer positions are converted to canvas units first,
 * using sizes read afresh on each call, so a resize leaves nothing stale here.
 */
#include "desktop/window_input.h"

#include "desktop/gl_window.h"
#include "host/game_session.h"
#include "render/overlays.h"

namespace skylance_desktop {

namespace {

// The keys of each named input: a pair of keys for each way of an axis, keys for fire.
struct AxisKeys {
  SDL_Scancode minus[2];
  SDL_Scancode plus[2];
};
// Scancodes name physical key positions, so the WASD block keeps its shape on other keyboard
// layouts.
constexpr AxisKeys kHorizontal{{SDL_SCANCODE_A, SDL_SCANCODE_LEFT},
                               {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}};
constexpr AxisKeys kVertical{{SDL_SCANCODE_S, SDL_SCANCODE_DOWN},
                             {SDL_SCANCODE_W, SDL_SCANCODE_UP}};
constexpr SDL_Scancode kFireKeys[] = {SDL_SCANCODE_SPACE, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL};
constexpr SDL_Scancode kCounterKey = SDL_SCANCODE_F3;

// Each way counts once however many of its keys are down: D with the right arrow gives 1, and A
// with D gives 1 - 1 = 0.
float axis(const Uint8* keys, const AxisKeys& a) {
  return static_cast<float>((keys[a.plus[0]] || keys[a.plus[1]]) -
                            (keys[a.minus[0]] || keys[a.minus[1]]));
}

}  // namespace

WindowInput::WindowInput(skylance_host::GameSession& session, skylance_host::WindowAdverts& adverts,
                         skylance_host::SessionRecorder& recorder, const GlWindow& window)
    : session_(session),
      window_(window),
      player_(session, adverts, recorder, [&session](glm::vec2 canvas) {
        // Holds the session by reference, so the session must outlive player_; the screen size is
        // read at each call.
        return skylance_render::on_skip_control(session.world().screen_size(), canvas);
      }) {}

// With a 960×540 window and a 1920×1080 screen, pixel (240, 135) becomes (240/960 × 1920, (1 -
// 135/540) × 1080) = (480, 810).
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

// SDL gives finger positions as fractions of the window, so only the screen size is needed.
glm::vec2 WindowInput::finger_canvas(const SDL_TouchFingerEvent& f) const {
  const glm::vec2 screen = session_.world().screen_size();
  return {f.x * screen.x, (1.0f - f.y) * screen.y};
}

WindowCommand WindowInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return WindowCommand::close;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowCommand::resized;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also sends touches as mouse events under this id; without the test one touch would
      // reach the player twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      player_.mouse_down(canvas_of_window({e.button.x, e.button.y}));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      player_.mouse_drag(canvas_of_window({e.motion.x, e.motion.y}));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      player_.mouse_up(canvas_of_window({e.button.x, e.button.y}));
      break;
    case SDL_FINGERDOWN:
      player_.finger_down(e.tfinger.fingerId, finger_canvas(e.tfinger));
      break;
    case SDL_FINGERMOTION:
      player_.finger_drag(e.tfinger.fingerId, finger_canvas(e.tfinger));
      break;
    case SDL_FINGERUP:
      player_.finger_up(e.tfinger.fingerId, finger_canvas(e.tfinger));
      break;
    case SDL_KEYDOWN:
      // A held key sends repeated key-downs; without this, holding F3 would keep returning
      // toggle_counter.
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) player_.escape();
      if (e.key.keysym.scancode == kCounterKey) return WindowCommand::toggle_counter;
      break;
    default:
      break;
  }
  return WindowCommand::none;
}

void WindowInput::keyboard() {
  // SDL owns this array and updates it as events are pumped, so pump the frame's events first.
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  skylance_host::KeysHeld held{axis(keys, kHorizontal), axis(keys, kVertical), false};
  for (SDL_Scancode k : kFireKeys) held.fire = held.fire || keys[k];
  player_.keyboard(held);
}

}  // namespace skylance_desktop
