/*
 * Turns rows of a constant table into sample buffers. synthesise sizes the buffer with
 * synthesised_length, then has voice add sounds into it: one swept sound for a recipe without
 * notes, otherwise one steady sound per note and then one per bass note on top. The voices of one
 * call share a noise state, so changing their order or number changes the noise that later ones
 * get. The lookups hand out pointers and references into static data, which callers do not own.
 */
#include "app/sound_recipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/math/det_math.h"

namespace skylance_app {

namespace {

// clang-format off
// A table kept as a table: clip, wave, pitch from → to, noise, attack, decay, gain, notes, bass.
const std::vector<SoundRecipe> kRecipes = {
  // The ship's and the enemies' guns.
  {"sfx/player_shot.wav",      Wave::square,   880, 440,   0.00f, 0.005f, 0.09f, 0.35f},
  {"sfx/rocket_launch.wav",    Wave::saw,      220, 90,    0.55f, 0.02f,  0.45f, 0.5f},
  {"sfx/boss_shot.wav",        Wave::square,   660, 330,   0.10f, 0.003f, 0.1f,  0.3f},
  // Hits and explosions, each its own depth and length.
  {"sfx/hit.wav",              Wave::square,   300, 120,   0.60f, 0.002f, 0.12f, 0.5f},
  {"sfx/boss_hit.wav",         Wave::saw,      420, 260,   0.35f, 0.002f, 0.16f, 0.45f},
  {"sfx/enemy_explode.wav",    Wave::triangle, 160, 40,    0.75f, 0.005f, 0.6f,  0.7f},
  {"sfx/ram.wav",              Wave::square,   95, 45,     0.65f, 0.003f, 0.5f,  0.7f},
  {"sfx/player_explode.wav",   Wave::saw,      120, 30,    0.80f, 0.01f,  0.98f, 0.8f},
  {"sfx/shockwave.wav",        Wave::sine,     70, 28,     0.50f, 0.04f,  0.9f,  0.8f},
  // Pickups.
  {"sfx/coin.wav",             Wave::square,   988, 1319,  0.00f, 0.002f, 0.15f, 0.3f},
  {"sfx/gem.wav",              Wave::sine,     1568, 2093, 0.00f, 0.003f, 0.3f,  0.4f},
  {"sfx/power_up.wav",         Wave::triangle, 330, 990,   0.00f, 0.01f,  0.5f,  0.45f},
  {"sfx/weapon_pickup.wav",    Wave::saw,      440, 880,   0.05f, 0.01f,  0.3f,  0.35f},
  // The interface.
  {"sfx/star.wav",             Wave::sine,     1320, 1760, 0.00f, 0.005f, 0.35f, 0.45f},
  {"sfx/button.wav",           Wave::square,   1000, 800,  0.10f, 0.001f, 0.04f, 0.3f},
  {"sfx/type.wav",             Wave::square,   2000, 1800, 0.30f, 0.001f, 0.02f, 0.2f},
  // Jingles: a mission's end and the boss's arrival.
  {"music/mission_complete.ogg", Wave::square, 523, 523,   0.00f, 0.02f,  0.2f,  0.3f,
   {0, 4, 7, 12, 7, 12, 16, 99, 14, 16, 19, 99, 24, 99, 99, 99},
   {0, 5, 7, 0}},
  {"music/mission_failed.ogg", Wave::triangle, 392, 392,   0.00f, 0.03f,  0.27f, 0.45f,
   {7, 6, 5, 99, 3, 2, 1, 0, 99, 99},
   {0, 99, 5, 99, 0}, Wave::sine},
  {"music/boss_arrival.ogg",   Wave::saw,      110, 82,    0.10f, 0.3f,   2.7f,  0.55f},
  // Each scene's music: several bars of a melody over a bass line, looped while it plays.
  {"music/menu_theme.ogg",     Wave::sine,     392, 392,   0.00f, 0.02f,  0.38f, 0.25f,
   {0, 4, 7, 11, 12, 11, 7, 4, 5, 9, 12, 16, 14, 12, 9, 5,
    4, 7, 12, 16, 19, 16, 12, 7, 2, 5, 9, 14, 11, 7, 2, 99},
   {0, 7, 0, 7, 5, 12, 5, 12, 0, 7, 0, 7, 7, 14, 7, 2}},
  {"music/mission_theme.ogg",  Wave::triangle, 440, 440,   0.00f, 0.01f,  0.24f, 0.25f,
   {0, 7, 12, 7, 3, 7, 10, 7, 0, 7, 12, 15, 14, 12, 10, 7,
    5, 12, 17, 12, 8, 12, 15, 12, 7, 14, 19, 14, 10, 14, 17, 14},
   {0, 0, 12, 0, 0, 12, 0, 12, 5, 5, 17, 5, 7, 7, 19, 7}, Wave::square},
  {"music/survival_theme.ogg", Wave::saw,      330, 330,   0.00f, 0.01f,  0.19f, 0.2f,
   {0, 3, 7, 10, 12, 10, 7, 3, 0, 3, 7, 12, 15, 12, 10, 7,
    5, 8, 12, 15, 17, 15, 12, 8, 7, 10, 14, 17, 19, 17, 14, 10},
   {0, 12, 0, 12, 0, 12, 0, 12, 5, 17, 5, 17, 7, 19, 7, 19}},
  {"music/boss_theme.ogg",     Wave::square,   294, 294,   0.00f, 0.01f,  0.29f, 0.22f,
   {0, 1, 0, 99, 7, 6, 7, 99, 0, 1, 3, 1, 0, 99, 12, 99,
    5, 6, 5, 99, 8, 7, 8, 99, 3, 5, 6, 5, 3, 1, 0, 99},
   {0, 0, 0, 0, 1, 1, 1, 1, 5, 5, 6, 6, 3, 3, 1, 1}, Wave::saw},
};
// Kept out of kRecipes, so find_recipe never returns it and a clip without a recipe can still be
// told apart and reported.
const SoundRecipe kBlip{"", Wave::sine, 660, 660, 0.0f, 0.005f, 0.08f, 0.2f};
// clang-format on

float wave_at(Wave wave, double phase) {  // phase in turns
  // Only the fraction of the turn matters, so f stays in 0 up to 1 however long the sound runs.
  // Square and saw peak at 0.7 and 0.8, sine and triangle at 1, so equal gains do not mean equal
  // peaks.
  const double f = phase - std::floor(phase);
  switch (wave) {
    case Wave::sine:
      return static_cast<float>(sky::sin(2.0 * std::numbers::pi * f));
    case Wave::square:
      return f < 0.5 ? 0.7f : -0.7f;
    case Wave::triangle:
      return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
    case Wave::saw:
      return static_cast<float>(2.0 * f - 1.0) * 0.8f;
  }
  return 0.0f;
}

// One sound of the recipe's envelope and sweep, added into `out` from `at`.
void voice(const SoundRecipe& r, float start_hz, float end_hz, size_t at, std::vector<float>& out,
           uint32_t& noise_state) {
  const size_t length = static_cast<size_t>((r.attack + r.decay) * kSampleRate);
  double phase = 0.0;
  for (size_t i = 0; i < length && at + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // A straight rise to 1, then a squared fall: halfway through the decay the level is 0.5
    // squared, 0.25. The small floors keep a zero attack or decay from dividing by zero.
    const float env = t < r.attack
                          ? t / std::max(r.attack, 1e-6f)
                          : sky::pow(1.0f - (t - r.attack) / std::max(r.decay, 1e-6f), 2.0f);
    const float along = static_cast<float>(i) / static_cast<float>(std::max<size_t>(length, 1));
    // Equal steps of time give equal ratios of pitch: a sweep from 880 to 440 passes about 622 Hz
    // at its middle, not 660. Both pitches must be above 0. The phase is summed sample by sample,
    // since working it out from the time and the current pitch would bend the sweep.
    const double hz = start_hz * sky::pow(end_hz / start_hz, along);
    phase += hz / kSampleRate;
    // The state wraps modulo 2^32 by unsigned arithmetic. Its upper 24 bits, which a float holds
    // exactly, are scaled to -1 up to but not including 1; the low bits of such a generator repeat
    // too soon to use.
    noise_state = noise_state * 1664525u + 1013904223u;
    const float noise =
        static_cast<float>(noise_state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    // Added, not assigned, so that the bass mixes with the tune. Nothing clamps the sum: one voice
    // stays within its gain, and tune and bass together within 1.8 times the recipe's gain.
    out[at + i] += r.gain * env * ((1.0f - r.noise) * wave_at(r.wave, phase) + r.noise * noise);
  }
}

}  // namespace

const std::vector<SoundRecipe>& sound_recipes() {
  return kRecipes;
}

const SoundRecipe* find_recipe(std::string_view clip) {
  for (const SoundRecipe& r : kRecipes)
    if (r.clip == clip) return &r;
  return nullptr;
}

const SoundRecipe& fallback_recipe() {
  return kBlip;
}

float synthesised_length(const SoundRecipe& r) {
  // A recipe without notes lasts one beat. The bass adds no time: 32 notes of 0.02 + 0.38 s make
  // 12.8 s, whatever the bass row holds.
  const float beat = r.attack + r.decay;
  return beat * static_cast<float>(std::max<size_t>(r.notes.size(), 1));
}

std::vector<float> synthesise(const SoundRecipe& r) {
  uint32_t noise_state = 12345u;
  const float beat = r.attack + r.decay;
  std::vector<float> out(static_cast<size_t>(synthesised_length(r) * kSampleRate), 0.0f);
  if (r.notes.empty()) {
    voice(r, r.start_hz, r.end_hz, 0, out, noise_state);
    return out;
  }
  for (size_t n = 0; n < r.notes.size(); ++n) {
    if (r.notes[n] == kRest) continue;
    // Twelve semitones double the pitch: from 392 Hz, note 12 is 784 Hz. A tune ignores end_hz,
    // and passing the same pitch twice turns the sweep off.
    const float hz = r.start_hz * sky::pow(2.0f, static_cast<float>(r.notes[n]) / 12.0f);
    // The start is worked out from n afresh, so that rounding down to whole samples does not add
    // up over the tune.
    voice(r, hz, hz, static_cast<size_t>(beat * kSampleRate * n), out, noise_state);
  }
  if (r.bass.empty()) return out;
  // The bass: each note held over its share of the beats, softer and rounder than the tune.
  const float held = beat * static_cast<float>(r.notes.size()) / static_cast<float>(r.bass.size());
  SoundRecipe bass = r;
  bass.wave = r.bass_wave;
  bass.noise = 0.0f;
  bass.attack = 0.01f;
  // Attack and decay together make up exactly the held time, so a bass note ends where the next
  // begins. With 32 beats of 0.4 s over 16 bass notes, held is 0.8 s and the decay 0.79 s; held
  // must stay above 0.01 s.
  bass.decay = held - bass.attack;
  bass.gain = r.gain * 0.8f;
  for (size_t n = 0; n < r.bass.size(); ++n) {
    if (r.bass[n] == kRest) continue;
    const float hz = r.start_hz * 0.5f * sky::pow(2.0f, static_cast<float>(r.bass[n]) / 12.0f);
    voice(bass, hz, hz, static_cast<size_t>(held * kSampleRate * n), out, noise_state);
  }
  return out;
}

}  // namespace skylance_app
