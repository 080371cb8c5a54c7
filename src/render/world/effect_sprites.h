#pragma once
// What the world's effects look like, as sprites: explosions, hit sparks, pickup glints, rocket
// and boost trails, glows, wreck smoke, shot halos and muzzle flashes. Each is drawn from the
// effect's state alone (how far it has played, the game clock, a number of its own), never
// from earlier frames, so the same moment of the same run gives the same picture.

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/world/model_library.h"
#include "render/world/sprite_pass.h"

namespace skylance_render {

// Where and how big an effect is, and its moment.
struct EffectPlace {
  glm::vec3 position;
  glm::vec3 forward;  // the object's +z: trails stream the other way
  float radius;       // units: half the Visual's largest extent times the object's scale
  glm::vec4 colour;
  float progress;  // 0..1 through the effect's duration (a looping one starts again)
  double clock;    // the game clock, for flicker and drift
  uint32_t seed;   // the object's own number, so copies differ
};

void add_effect(SpritePass& sprites, EffectLook look, const EffectPlace& place);

// A shot's halo (a streak behind a long shot, a round one about a ball); a bright flash while it
// is under 0.05 s from the muzzle (`age`, seconds).
void add_shot_glow(SpritePass& sprites, const EffectPlace& place, float halo, float age,
                   bool long_shot);

}  // namespace skylance_render
