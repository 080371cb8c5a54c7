#pragma once
// The keyboard as two fingers on a mission's touch controls, so a player at a desk can steer
// and fire at once: the steering keys hold a finger down on the flight pad and drag it the
// way they point, the fire key holds a finger on a free point of the fire area. Releasing the
// keys lifts the fingers. The fingers are plain pointer events, so a recording replays them.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/world/world.h"

namespace skylance_host {

// The keys held now: the steering direction (x right, y up; any length) and the fire key.
struct HeldKeys {
  glm::vec2 steer{0.0f};
  bool fire = false;
};

// A pointer event to hand the world, in screen pixels.
struct FingerAction {
  enum class Kind { down, drag, up };
  Kind kind;
  int id;
  glm::vec2 at;
};

class KeyFingers {
 public:
  // Pointer ids well above a touch screen's own fingers (1, 2, ...) and the mouse (0).
  static constexpr int kPadFinger = 100;
  static constexpr int kFireFinger = 101;

  // The pointer events that bring the fingers to what `keys` ask in `world`'s scene now.
  std::vector<FingerAction> update(const sky::World& world, HeldKeys keys);

 private:
  struct Finger {
    bool down = false;
    glm::vec2 at{0.0f};
    glm::vec2 origin{0.0f};
  };
  void lift(int id, Finger& f, std::vector<FingerAction>& out);

  Finger pad_, fire_;
};

}  // namespace skylance_host
