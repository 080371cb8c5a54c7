/*
 * Registers browser callbacks that carry this object as their user data, and turns what they
 * report into calls on the player's input. Touches, mouse events and Escape go to player_ as they
 * arrive, while the other game keys are only gathered in held_ until keyboard() sends their state
 * once a frame. F3 is kept as a flag that take_counter_toggle() reads and clears. The stopped flag
 * holds back whatever would reach the player, but key releases and F3 are still followed.
 */
#include "web/page_input.h"

#include <cstring>
#include <string_view>

#include "host/game_session.h"
#include "render/overlays.h"
#include "web/webgl_canvas.h"

namespace skylance_web {

namespace {

// KeyboardEvent.code of each way of an axis, and of fire: the window's keys, by place on the
// keyboard, so another layout's letters do not move them.
constexpr std::string_view kLeft[] = {"ArrowLeft", "KeyA"};
constexpr std::string_view kRight[] = {"ArrowRight", "KeyD"};
constexpr std::string_view kDown[] = {"ArrowDown", "KeyS"};
constexpr std::string_view kUp[] = {"ArrowUp", "KeyW"};
constexpr std::string_view kFire[] = {"Space", "ControlLeft", "ControlRight"};
constexpr std::string_view kEscape = "Escape";
constexpr std::string_view kCounter = "F3";

// Taking the array by reference lets the compiler work out N, so lists of two and of three keys
// both fit. The set has the default ordering, so a lookup needs a real std::string.
template <size_t N>
bool any_held(const std::set<std::string>& held, const std::string_view (&keys)[N]) {
  for (std::string_view k : keys)
    if (held.contains(std::string(k))) return true;
  return false;
}

bool game_key(std::string_view code) {
  // The four directions can share one loop because their arrays have the same length and so the
  // same type; the fire list is longer and needs its own.
  for (const auto* keys : {&kLeft, &kRight, &kDown, &kUp})
    for (std::string_view k : *keys)
      if (k == code) return true;
  for (std::string_view k : kFire)
    if (k == code) return true;
  return code == kEscape || code == kCounter;
}

}  // namespace

PageInput::PageInput(skylance_host::GameSession& session, skylance_host::WindowAdverts& adverts,
                     skylance_host::SessionRecorder& recorder, const WebGlCanvas& canvas,
                     const char* selector)
    : session_(session),
      canvas_(canvas),
      selector_(selector),
      player_(session, adverts, recorder, [&session](glm::vec2 at) {
        // The screen size is read at each call, so the skip control is still found after a resize.
        return skylance_render::on_skip_control(session.world().screen_size(), at);
      }) {
  // The callbacks below are given `this`, so the object must stay at one address while they are
  // registered.
  const char* c = selector_.c_str();
  emscripten_set_touchstart_callback(c, this, EM_TRUE, &PageInput::on_touch);
  emscripten_set_touchmove_callback(c, this, EM_TRUE, &PageInput::on_touch);
  emscripten_set_touchend_callback(c, this, EM_TRUE, &PageInput::on_touch);
  emscripten_set_touchcancel_callback(c, this, EM_TRUE, &PageInput::on_touch);
  emscripten_set_mousedown_callback(c, this, EM_TRUE, &PageInput::on_mouse);
  // Moves and the release are followed on the window, so a drag that leaves the canvas ends.
  const char* w = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_mousemove_callback(w, this, EM_TRUE, &PageInput::on_mouse);
  emscripten_set_mouseup_callback(w, this, EM_TRUE, &PageInput::on_mouse);
  emscripten_set_keydown_callback(w, this, EM_TRUE, &PageInput::on_key);
  emscripten_set_keyup_callback(w, this, EM_TRUE, &PageInput::on_key);
  emscripten_set_blur_callback(w, this, EM_TRUE, &PageInput::on_blur);
}

// A null callback takes the listener off. Each target and event registered in the constructor
// needs its line here, or the browser would call into a destroyed object.
PageInput::~PageInput() {
  const char* c = selector_.c_str();
  emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(c, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, nullptr);
  const char* w = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_mousemove_callback(w, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(w, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(w, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(w, nullptr, EM_TRUE, nullptr);
  emscripten_set_blur_callback(w, nullptr, EM_TRUE, nullptr);
}

// The reverse of the conversion in PageHost::widget_rect: on a 1600 x 900 screen shown at 800 x
// 450 CSS pixels, the point (200, 45) becomes (400, (1 - 0.1) * 900) = (400, 810).
glm::vec2 PageInput::canvas_of(long client_x, long client_y) const {
  const glm::vec2 css = canvas_.css_size();
  const glm::vec2 screen = session_.world().screen_size();
  return {static_cast<float>(client_x) / css.x * screen.x,
          (1.0f - static_cast<float>(client_y) / css.y) * screen.y};
}

EM_BOOL PageInput::on_touch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto* self = static_cast<PageInput*>(data);
  // Still consumed when stopped, so the page does not start to scroll under a finger.
  if (self->stopped_) return EM_TRUE;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event also lists fingers that merely rest on the screen; without this test a second
    // finger's touch would press the first one again.
    if (!t.isChanged) continue;
    const glm::vec2 at = self->canvas_of(t.clientX, t.clientY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        self->player_.finger_down(t.identifier, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        self->player_.finger_drag(t.identifier, at);
        break;
      default:  // end or cancel: the finger is gone either way
        self->player_.finger_up(t.identifier, at);
        break;
    }
  }
  return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
}

EM_BOOL PageInput::on_mouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto* self = static_cast<PageInput*>(data);
  if (self->stopped_) return EM_FALSE;
  const glm::vec2 at = self->canvas_of(e->clientX, e->clientY);
  skylance_host::PlayerInput& p = self->player_;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    // A press is refused while a finger is down, so mouse and touch do not begin together. Just an
    // accepted press is consumed; the moves and releases, heard on the whole window, are left to
    // the browser too.
    if (e->button != 0 || p.any_finger_down()) return EM_FALSE;
    p.mouse_down(at);
    return EM_TRUE;
  }
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    // Sent with or without a button held, since no button is checked here.
    p.mouse_drag(at);
  } else if (e->button == 0) {
    // Releasing another button does not end the left button's drag.
    p.mouse_up(at);
  }
  return EM_FALSE;
}

EM_BOOL PageInput::on_key(int type, const EmscriptenKeyboardEvent* e, void* data) {
  auto* self = static_cast<PageInput*>(data);
  // The length is bounded by the array's size, so the read ends there even without a terminating
  // zero.
  const std::string_view code(e->code, strnlen(e->code, sizeof e->code));
  if (!game_key(code)) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_KEYUP) {
    // Handled before any look at stopped_, so a key let go on a stopped page does not stay held.
    // Erasing a key that is not in the set does nothing.
    self->held_.erase(std::string(code));
    return EM_TRUE;
  }
  // A key kept down repeats its keydown, which would flip the counter or send Escape again and
  // again.
  if (e->repeat) return EM_TRUE;
  if (code == kCounter) {
    // Flipped, not set: two presses between frames cancel out, just as two toggles would.
    self->counter_toggled_ = !self->counter_toggled_;
  } else if (code == kEscape) {
    if (!self->stopped_) self->player_.escape();
  } else {
    self->held_.insert(std::string(code));
  }
  return EM_TRUE;
}

// Only the set is emptied here; the player learns of the release at the next keyboard().
EM_BOOL PageInput::on_blur(int, const EmscriptenFocusEvent*, void* data) {
  // A key released while another window has the focus never comes: the page lets them all go.
  static_cast<PageInput*>(data)->held_.clear();
  return EM_FALSE;
}

void PageInput::keyboard() {
  if (stopped_) return;
  const auto way = [this](const auto& minus, const auto& plus) {
    // The difference of two bools is -1, 0 or 1: left and right together give 0, and ArrowLeft
    // with KeyA still gives -1.
    return static_cast<float>(any_held(held_, plus) - any_held(held_, minus));
  };
  player_.keyboard({way(kLeft, kRight), way(kDown, kUp), any_held(held_, kFire)});
}

// Reading clears the flag, so one press is reported once and a second call in the same frame
// returns false.
bool PageInput::take_counter_toggle() {
  const bool toggled = counter_toggled_;
  counter_toggled_ = false;
  return toggled;
}

}  // namespace skylance_web
