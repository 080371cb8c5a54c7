#pragma once
// The player's input, handed to the game as a replay's script player hands it, the same for every
// host (the window translates SDL's events, the page the browser's): the mouse as finger 0, touch
// fingers as pointers 1, 2, ... (the lowest free number, as a touch screen numbers them), the
// keyboard as the named axes and "Fire1" and, in a mission, as two more fingers on the flight pad
// and the fire area (see KeyFingers), Escape to pause. Each action reaches the world from a pump
// in the next tick and is recorded with that tick's start time, so a recorded session replays
// exactly. While an advert covers the screen its skip control takes the presses; a paused host
// takes none.

#include <cstdint>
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

// The keys held now, as the named axes read them: -1, 0 or 1 each, and the fire key.
struct KeysHeld {
  float horizontal = 0.0f;  // left -1, right +1
  float vertical = 0.0f;    // down -1, up +1
  bool fire = false;
};

class PlayerInput {
 public:
  // True when a canvas point lies on the advert cover's skip control.
  using SkipTest = std::function<bool(glm::vec2 canvas)>;

  PlayerInput(GameSession& session, WindowAdverts& adverts, SessionRecorder& recorder,
              SkipTest on_skip);

  // The mouse's left button, in canvas units (y up). A drag or release without a press is none.
  void mouse_down(glm::vec2 canvas);
  void mouse_drag(glm::vec2 canvas);
  void mouse_up(glm::vec2 canvas);
  // A touch finger by the device's own identifier for it. A finger the device lost (a cancelled
  // touch) is let go with finger_up.
  void finger_down(int64_t finger, glm::vec2 canvas);
  void finger_drag(int64_t finger, glm::vec2 canvas);
  void finger_up(int64_t finger, glm::vec2 canvas);
  bool any_finger_down() const { return !fingers_.empty(); }

  // Once a frame, before its steps: the keys held now, as axes and buttons and as the key
  // fingers; only changes are sent and recorded.
  void keyboard(const KeysHeld& keys);
  // Escape: through the scene's pause menu, or in a scene without one the host stops ticking
  // until it is pressed again.
  void escape();
  bool paused() const { return paused_; }

  // The host's picture took a new size, between two ticks: the world's screen becomes
  // `screen` (canvas units) at once, and the recording says so.
  void set_screen(glm::vec2 screen);

  // The world pump: hands over what was sent since the last tick.
  void apply_sent();

 private:
  void pointer(std::string_view action, int id, glm::vec2 canvas);
  void send(std::function<void()> action);

  GameSession& session_;
  WindowAdverts& adverts_;
  SessionRecorder& recorder_;
  SkipTest on_skip_;
  bool paused_ = false;
  bool mouse_down_ = false;
  std::map<int64_t, int> fingers_;     // the device's finger → pointer id (1, 2, ...)
  std::map<std::string, float> axes_;  // last values sent, so only changes are recorded
  bool fire_ = false;
  KeyFingers key_fingers_;
  std::vector<std::function<void()>> sent_;  // for the next tick's pump
};

}  // namespace skylance_host
