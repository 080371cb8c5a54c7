#include "render/world/effect_sprites.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace skylance_render {

// The shapes and flickers here take the C library's sin and cos: they are drawn, never fed back
// into the simulation, so a last bit that differs on the web changes no replay.

namespace {

constexpr float kGoldenAngle = 2.39996323f;  // radians

// A repeatable number in [0, 1) from a seed and an index.
float unit(uint32_t seed, uint32_t i) {
  uint32_t h = seed * 747796405u + i * 2891336453u + 1u;
  h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
  h = (h >> 22u) ^ h;
  return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

// Direction `i` of `n` spread over the sphere, turned by the seed.
glm::vec3 spread(uint32_t seed, int i, int n) {
  const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
  const float polar = std::acos(1.0f - 2.0f * t);
  const float az = static_cast<float>(i) * kGoldenAngle + unit(seed, 99) * 6.2831853f;
  return {std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
}

glm::vec4 with_alpha(glm::vec3 c, float a) {
  return {c, std::clamp(a, 0.0f, 1.0f)};
}

void glow_at(SpritePass& s, glm::vec3 p, float radius, glm::vec3 colour, float strength,
             glm::vec3 stretch = glm::vec3(0.0f)) {
  if (strength <= 0.0f || radius <= 0.0f) return;
  s.add({p, radius, with_alpha(colour, strength), stretch, SpriteKind::glow});
}

// Smoke sorts as if a little behind where it is, so the fire it rises from shines through.
void fire_at(SpritePass& s, glm::vec3 p, float radius, glm::vec3 colour, float strength) {
  if (strength <= 0.0f || radius <= 0.0f) return;
  s.add({p, radius, with_alpha(colour, strength), glm::vec3(0.0f), SpriteKind::fire});
}

void smoke_at(SpritePass& s, glm::vec3 p, float radius, glm::vec3 colour, float alpha) {
  if (alpha <= 0.0f || radius <= 0.0f) return;
  s.add({p, radius, with_alpha(colour, alpha), glm::vec3(0.0f), SpriteKind::smoke, radius});
}

// A flash, a ball of fire, sparks flying out, and smoke that rises as the fire dies.
void explosion(SpritePass& s, const EffectPlace& e) {
  const float p = e.progress, r = e.radius;
  const glm::vec3 hot{1.0f, 0.85f, 0.5f};
  glow_at(s, e.position, r * (1.0f + 1.2f * p), hot, 0.6f * (1.0f - p / 0.3f));
  constexpr int kFlames = 6;
  for (int i = 0; i < kFlames; ++i) {
    const glm::vec3 d = spread(e.seed + 3u, i, kFlames);
    fire_at(s, e.position + d * r * (0.25f + 0.5f * p), r * (0.6f + 0.5f * p),
            glm::mix(hot, glm::vec3(e.colour), 0.5f + 0.5f * p), 1.0f - p / 0.7f);
  }
  const float out = 1.0f - (1.0f - p) * (1.0f - p);  // fast, then slowing
  constexpr int kSparks = 16;
  for (int i = 0; i < kSparks; ++i) {
    const glm::vec3 d = spread(e.seed, i, kSparks);
    const float reach = r * (0.4f + 2.0f * out) * (0.7f + 0.6f * unit(e.seed, i));
    const glm::vec3 c = glm::mix(hot, glm::vec3(e.colour), p);
    glow_at(s, e.position + d * reach, r * 0.28f * (1.0f - 0.6f * p), c, 1.0f - p,
            d * r * 0.3f * (1.0f - p));
  }
  constexpr int kPuffs = 7;
  const float smoke = std::clamp((p - 0.15f) / 0.3f, 0.0f, 1.0f) * (1.0f - p);
  for (int i = 0; i < kPuffs; ++i) {
    const glm::vec3 d = spread(e.seed + 7u, i, kPuffs);
    const glm::vec3 at = e.position + d * r * 0.8f * out + glm::vec3(0, r * 1.4f * p, 0);
    smoke_at(s, at, r * (0.5f + 0.8f * p), glm::vec3(0.28f, 0.27f, 0.27f), 0.7f * smoke);
  }
}

// A quick spray of streaks from a hit.
void sparks(SpritePass& s, const EffectPlace& e) {
  const float p = e.progress, r = e.radius;
  glow_at(s, e.position, r * 1.2f, {1.0f, 0.95f, 0.75f}, 1.0f - p * 2.0f);
  constexpr int kSparks = 9;
  for (int i = 0; i < kSparks; ++i) {
    const glm::vec3 d = spread(e.seed, i, kSparks);
    glow_at(s, e.position + d * r * (0.3f + 1.6f * p), r * 0.18f, glm::vec3(e.colour), 1.0f - p,
            d * r * 0.35f);
  }
}

// Glints spinning out in a ring: a pickup taken.
void sparkle(SpritePass& s, const EffectPlace& e) {
  const float p = e.progress, r = e.radius;
  constexpr int kGlints = 10;
  for (int i = 0; i < kGlints; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kGlints + p * 2.0f;
    const glm::vec3 d{std::cos(a), 0.3f * std::sin(a * 3.0f), std::sin(a)};
    const float twinkle = 0.6f + 0.4f * std::sin(static_cast<float>(e.clock) * 30.0f + i);
    glow_at(s, e.position + d * r * (0.3f + 0.9f * p), r * 0.3f, glm::vec3(e.colour),
            (1.0f - p) * twinkle);
  }
  glow_at(s, e.position, r * 0.9f, {1, 1, 0.9f}, 1.0f - p * 2.5f);
}

// Hot exhaust at the object, then puffs of smoke left behind it.
void trail(SpritePass& s, const EffectPlace& e) {
  const glm::vec3 back = -e.forward;
  const float r = std::max(e.radius, 0.15f);
  const float flicker = 0.85f + 0.15f * std::sin(static_cast<float>(e.clock) * 41.0f + e.seed);
  glow_at(s, e.position, r * 2.2f * flicker, glm::vec3(e.colour), 1.0f, back * r * 2.0f);
  glow_at(s, e.position, r * 1.1f, {1, 0.95f, 0.8f}, 1.0f);
  constexpr int kPuffs = 7;
  for (int i = 1; i <= kPuffs; ++i) {
    const float t = static_cast<float>(i) / kPuffs;
    const glm::vec3 drift{unit(e.seed, i) - 0.5f, unit(e.seed, i + 50) - 0.5f, 0.0f};
    smoke_at(s, e.position + back * (t * r * 14.0f) + drift * r * 2.0f * t, r * (1.0f + 2.2f * t),
             glm::vec3(0.85f, 0.87f, 0.9f), 0.45f * (1.0f - t));
  }
}

// Two long streaks behind the ship while its speed boost lasts.
void boost_trail(SpritePass& s, const EffectPlace& e) {
  const glm::vec3 back = -e.forward;
  const float r = e.radius;
  const float flicker = 0.8f + 0.2f * std::sin(static_cast<float>(e.clock) * 37.0f);
  const float length = r * 3.5f;
  const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), e.forward)) * r * 0.35f;
  for (float sign : {-1.0f, 1.0f}) {
    glow_at(s, e.position + side * sign + back * length, r * 0.3f, glm::vec3(e.colour),
            0.9f * flicker, back * length);
  }
  glow_at(s, e.position + back * r * 0.6f, r * 0.8f, {0.8f, 0.95f, 1.0f}, 0.8f * flicker);
}

// A halo pulsing at the object.
void pulse(SpritePass& s, const EffectPlace& e) {
  const float beat = 0.75f + 0.25f * std::sin(static_cast<float>(e.clock) * 18.0f);
  glow_at(s, e.position, e.radius * 1.6f * beat, glm::vec3(e.colour), 0.9f);
}

// Smoke rising in a column from a wreck, for as long as it burns.
void smoke(SpritePass& s, const EffectPlace& e) {
  constexpr int kPuffs = 6;
  const float r = e.radius;
  for (int i = 0; i < kPuffs; ++i) {
    const float phase = std::fmod(
        static_cast<float>(e.clock) * 0.45f + static_cast<float>(i) / kPuffs + unit(e.seed, 3),
        1.0f);
    const glm::vec3 drift{0.4f * std::sin(phase * 4.0f + i), 0.0f, -0.6f * phase};
    const float alpha = 0.55f * (1.0f - phase) * std::min(1.0f, phase * 6.0f);
    smoke_at(s, e.position + glm::vec3(0, r * 3.0f * phase, 0) + drift * r,
             r * (0.35f + 0.9f * phase), glm::vec3(0.2f, 0.2f, 0.21f), alpha);
  }
  glow_at(s, e.position, r * 0.5f, {1.0f, 0.5f, 0.2f},
          0.5f + 0.3f * std::sin(static_cast<float>(e.clock) * 13.0f));
}

}  // namespace

void add_effect(SpritePass& sprites, EffectLook look, const EffectPlace& place) {
  switch (look) {
    case EffectLook::none:
      return;
    case EffectLook::explosion:
      return explosion(sprites, place);
    case EffectLook::sparks:
      return sparks(sprites, place);
    case EffectLook::sparkle:
      return sparkle(sprites, place);
    case EffectLook::trail:
      return trail(sprites, place);
    case EffectLook::boost_trail:
      return boost_trail(sprites, place);
    case EffectLook::glow:
      return pulse(sprites, place);
    case EffectLook::smoke:
      return smoke(sprites, place);
  }
}

void add_shot_glow(SpritePass& sprites, const EffectPlace& e, float halo, float age,
                   bool long_shot) {
  const glm::vec3 colour(e.colour);
  const glm::vec3 bright = glm::mix(colour, glm::vec3(1.0f), 0.45f);
  if (long_shot) {
    // One streak: the halo at its head, fading behind it over four of its lengths.
    const glm::vec3 back = -e.forward * e.radius * 2.0f;
    glow_at(sprites, e.position + back * 0.6f, e.radius * halo * 0.5f,
            glm::mix(colour, bright, 0.5f), 0.9f, back * 1.1f);
  } else {
    glow_at(sprites, e.position, e.radius * halo, colour, 0.9f);
  }
  constexpr float kFlash = 0.05f;  // seconds a muzzle flash lasts
  if (age >= 0.0f && age < kFlash)
    glow_at(sprites, e.position - e.forward * e.radius, e.radius * halo * 1.5f, bright,
            1.0f - age / kFlash);
}

}  // namespace skylance_render
