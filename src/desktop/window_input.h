#pragma once
// The player's input in the window, handed to the game as a replay's script player hands it: the
// mouse as finger 0, touch fingers as pointers 1, 2, ... (the lowest free number), the keyboard
// as the named axes and "Fire1" and, in a mission, as two more fingers on the flight pad and the
// fire area (see KeyFingers), Escape to pause. Each action reaches the world from a pump in the
// next tick and is recorded with that tick's start time, so a recorded session replays exactly.
// While an advert covers the window its skip control takes the presses; a paused window takes
// none.

#include <SDL.h>

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/key_fingers.h"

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
  // The keys held now, as axes and buttons and as the key fingers; only changes are sent and
  // recorded.
  void keyboard();
  // The world pump: hands over what was sent since the last tick.
  void apply_sent();

  // Escape in a scene without a pause menu stops the window's game until pressed again.
  bool paused() const { return paused_; }

  // Window coordinates (pixels, y down) of a canvas point, and back.
  glm::vec2 window_point(glm::vec2 canvas) const;
  glm::vec2 canvas_of_window(glm::vec2 window) const;

 private:
  void pointer(std::string_view action, int id, glm::vec2 canvas);
  void send(std::function<void()> action);
  void escape();
  void key_fingers(const Uint8* keys);
  glm::vec2 finger_canvas(const SDL_TouchFingerEvent& f) const;

  skylance_host::GameSession& session_;
  skylance_host::WindowAdverts& adverts_;
  skylance_host::SessionRecorder& recorder_;
  const GlWindow& window_;
  bool paused_ = false;
  bool mouse_down_ = false;
  std::map<SDL_FingerID, int> fingers_;  // touch finger → pointer id (1, 2, ...)
  std::map<std::string, float> axes_;    // last values sent, so only changes are recorded
  bool fire_ = false;
  skylance_host::KeyFingers key_fingers_;
  std::vector<std::function<void()>> sent_;  // for the next tick's pump
};

}  // namespace skylance_desktop
