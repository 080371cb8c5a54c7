#pragma once
// The window's events turned into the player's input (host/player_input.h): the mouse's left
// button as finger 0, SDL's touch fingers as pointers 1, 2, ..., the arrows or WASD and Space or
// Ctrl as the keyboard's axes, fire and key fingers, Escape to pause, F3 for the frame counter.
// Window pixels (y down) become canvas units (y up) on the world's screen.

#include <SDL.h>

#include <glm/vec2.hpp>

#include "host/player_input.h"

namespace skylance_host {
class GameSession;
class SessionRecorder;
class WindowAdverts;
}  // namespace skylance_host

namespace skylance_desktop {

class GlWindow;

// What an event asks of the window itself.
enum class WindowCommand { none, close, resized, toggle_counter };

class WindowInput {
 public:
  WindowInput(skylance_host::GameSession& session, skylance_host::WindowAdverts& adverts,
              skylance_host::SessionRecorder& recorder, const GlWindow& window);

  WindowCommand handle(const SDL_Event& e);
  // The keys held now (once a frame, before its steps).
  void keyboard();
  // The world pump: hands over what was sent since the last tick.
  void apply_sent() { player_.apply_sent(); }
  // The window's picture took a new size: the world's screen is `screen` canvas units from now.
  void set_screen(glm::vec2 screen) { player_.set_screen(screen); }

  // Escape in a scene without a pause menu stops the window's game until pressed again.
  bool paused() const { return player_.paused(); }

  // Window coordinates (pixels, y down) of a canvas point, and back.
  glm::vec2 window_point(glm::vec2 canvas) const;
  glm::vec2 canvas_of_window(glm::vec2 window) const;

 private:
  glm::vec2 finger_canvas(const SDL_TouchFingerEvent& f) const;

  skylance_host::GameSession& session_;
  const GlWindow& window_;
  skylance_host::PlayerInput player_;
};

}  // namespace skylance_desktop
