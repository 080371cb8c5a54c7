#pragma once
// How the front-end pictures an object: a primitive shape of a size and colour, or a named
// low-poly model that the renderer builds (tinted by the colour, filling the same size), and a
// little state the renderer reads to show what happens to the object: when it was made (for
// muzzle flashes) and when it was last hit (a flash on its hull). The engine only stores it; an
// unknown shape is reported at creation and drawn as nothing; a model name is checked by the
// renderer, which draws the shape instead of a model it does not have.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/object_world.h"

namespace sky {

class Visual : public Component {
  SKY_COMPONENT(Visual)
 public:
  std::string shape = "box";         // "box", "sphere", "capsule", "quad" or "none"
  std::string model;                 // a renderer model ("falcon", "drone_scout", ...); "" none
  glm::vec3 size{1.0f, 1.0f, 1.0f};  // units, along the object's own axes, before its scale
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};

  static bool is_known_shape(std::string_view shape);

  // A hit on what this Visual pictures: the renderer flashes it for a moment from now.
  void flash();
  // Seconds of game time since the last flash(), or since creation; a large number before
  // either happened.
  double seconds_since_flash(double game_clock) const { return game_clock - flashed_at_; }
  double seconds_since_creation(double game_clock) const { return game_clock - created_at_; }

  void reflect(Fields& f) override;
  void on_create() override;

 private:
  // Game clock; far in the past until set. Not reflected: it is how a picture looks, never
  // part of the game's state.
  double flashed_at_ = -1e9;
  double created_at_ = -1e9;
};

// Flashes the Visual that pictures `object`: its own, else the nearest one up its parents (a
// ship's hull is a child of the object that carries the ship's model). Nothing without one.
void flash_visual(Object& object);

}  // namespace sky
