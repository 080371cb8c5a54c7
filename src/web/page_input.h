#pragma once
// The browser's events turned into the player's input (host/player_input.h), through emscripten's
// html5 callbacks: each touch identifier its own finger (pointers 1, 2, ...), the mouse's left
// button as finger 0 while no finger is down, the arrows or WASD and Space or Ctrl as the
// keyboard's axes, fire and key fingers, Escape to pause, F3 for the frame counter. Touches are
// kept from the browser (no scrolling, zooming or made-up mouse events); keys the game does not
// use are left to it (reload, the developer tools). Positions are CSS pixels from the canvas's
// top-left corner, which is the viewport's, made canvas units (y up) on the world's screen.

#include <emscripten/html5.h>

#include <glm/vec2.hpp>
#include <set>
#include <string>

#include "host/player_input.h"

namespace skylance_host {
class GameSession;
class SessionRecorder;
class WindowAdverts;
}  // namespace skylance_host

namespace skylance_web {

class WebGlCanvas;

class PageInput {
 public:
  // Listens on the canvas `selector` names and on the window until destroyed.
  PageInput(skylance_host::GameSession& session, skylance_host::WindowAdverts& adverts,
            skylance_host::SessionRecorder& recorder, const WebGlCanvas& canvas,
            const char* selector);
  ~PageInput();
  PageInput(const PageInput&) = delete;
  PageInput& operator=(const PageInput&) = delete;

  // The keys held now (once a frame, before its steps).
  void keyboard();
  skylance_host::PlayerInput& player() { return player_; }
  // F3 was pressed since the last look.
  bool take_counter_toggle();
  // Set while the game takes no more steps (the page's stop frame): events are dropped, so the
  // recording ends where the game did.
  void set_stopped(bool stopped) { stopped_ = stopped; }

 private:
  static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL on_blur(int type, const EmscriptenFocusEvent* e, void* self);
  glm::vec2 canvas_of(long client_x, long client_y) const;

  skylance_host::GameSession& session_;
  const WebGlCanvas& canvas_;
  std::string selector_;
  skylance_host::PlayerInput player_;
  std::set<std::string> held_;  // KeyboardEvent.code of the game's keys held now
  bool counter_toggled_ = false;
  bool stopped_ = false;
};

}  // namespace skylance_web
