#pragma once
// The built-in autopilot: plays a mission as a person at the screen would, through pointer
// events only. Each frame it looks at what a player sees — the ship, the enemies, their shots,
// the drops, the play area's edges, and which buttons and panels are up — and moves its fingers:
// one steers with the flight pad, one holds the fire area, a third taps the ability buttons that
// show and answers the continue question. It reads no enemy health, spawner table or future wave.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/sightings.h"
#include "engine/world/world.h"

namespace skylance_app {

struct AutopilotOptions {
  bool accept_extra_life = true;  // watch the advert once at the continue question, else decline
};

class Autopilot {
 public:
  explicit Autopilot(sky::World& world, AutopilotOptions options = {});

  // Looks at the scene and queues this frame's pointer events; call before each tick.
  void before_tick();

  // Pointer ids: the flight pad, the fire area, and taps on buttons.
  static constexpr int kPadFinger = 0;
  static constexpr int kFireFinger = 1;
  static constexpr int kTapFinger = 2;

 private:
  struct Finger {
    bool down = false;
    glm::vec2 at{0.0f};
  };

  void fly();
  void release_flight();
  // The way to steer in the sea plane (x, z), length 0 to stay, from what is on screen.
  glm::vec2 heading(const sky::Object& ship);
  void tap_ability_buttons();
  bool answer_continue_question();
  void tap(glm::vec2 screen);
  void press(int id, Finger& f, glm::vec2 at);
  void move(int id, Finger& f, glm::vec2 to);
  void lift(int id, Finger& f);
  // Where a thing on screen (now at `now`) was last frame, to tell how it moves (as an eye does).
  glm::vec3 velocity_of(const sky::Object& o, glm::vec3 now);

  sky::World& world_;
  AutopilotOptions options_;
  Finger pad_, fire_;
  double next_tap_ = 0.0;       // unscaled seconds: taps are spaced as a thumb's are
  double unscaled_ = 0.0;       // unscaled seconds since the autopilot began
  int continue_answers_ = 0;    // presses on the continue question so far
  double question_since_ = -1;  // when the question was last answered, unscaled seconds
  Sightings sightings_;
};

}  // namespace skylance_app
