#pragma once
// The named low-poly models a Visual's `model` field picks, one table for the renderer. Each
// model is built in code (one source file per family) and fills the unit box like the shapes,
// so the Visual's size is its extent; `natural` is the extent it was drawn at, whose proportions
// a Visual's size keeps. Effect models have no mesh: they say how the object's playing
// ParticleEffect looks.

#include <span>
#include <string_view>
#include <vector>

#include "render/world/model_mesh.h"

namespace skylance_render {

enum class ModelFamily {
  ship,     // the player's ships and the wingman: cast a shadow on the sea
  enemy,    // every enemy and its parts: cast a shadow
  pickup,   // bob over the sea and cast a shadow
  shot,     // shine with a halo and flash at the muzzle when fired
  scenery,  // rocks, wrecks: nothing more
  effect,   // no mesh: a ParticleEffect's look
};

// How an object's playing ParticleEffect is drawn.
enum class EffectLook {
  none,         // the model only
  explosion,    // a flash, a ball of fire sparks and smoke rising after
  sparks,       // a small quick burst (a hit)
  sparkle,      // a ring of glints (a pickup taken)
  trail,        // a stream of puffs behind the object (a rocket)
  boost_trail,  // long streaks behind the object (the speed boost)
  glow,         // a pulsing halo (rapid fire)
  smoke,        // a column of smoke rising (a wreck)
};

struct ModelEntry {
  std::string_view name;
  ModelFamily family;
  ModelMesh (*build)(glm::vec3* natural) = nullptr;  // null for a model that is only an effect
  EffectLook effect = EffectLook::none;
  // Shots: the halo's radius against the model's largest extent.
  float halo = 0.0f;
};

std::span<const ModelEntry> ship_models();
std::span<const ModelEntry> enemy_models();
std::span<const ModelEntry> boss_models();
std::span<const ModelEntry> pickup_models();
std::span<const ModelEntry> shot_models();
std::span<const ModelEntry> scenery_models();

// Every model, in a fixed order (the families in the order above); null for an unknown name.
const std::vector<const ModelEntry*>& all_models();
const ModelEntry* find_model(std::string_view name);

}  // namespace skylance_render
