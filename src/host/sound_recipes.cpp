/*
 * Turns a recipe into samples by adding enveloped, pitch-swept voices into a zeroed buffer.
 * synthesise() calls voice() once for a plain sound, or once per sounding note for a tune, each
 * note at its own offset. voice() takes its tone from wave_at() and blends in noise from a
 * generator whose state lasts for the whole clip. Nothing is kept between calls, so one recipe
 * gives the same samples each time.
 */
#include "host/sound_recipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace skylance_host {

namespace {

// clang-format off
// A table kept as a table: clip, wave, pitch from → to, noise, attack, decay, gain, notes.
const std::vector<SoundRecipe> kRecipes = {
  {"PlayerShot",      Wave::square,   880, 440,  0.00f, 0.005f, 0.09f, 0.35f},
  {"Rockets",         Wave::saw,      220, 90,   0.55f, 0.02f,  0.45f, 0.5f},
  {"Hits",            Wave::square,   300, 120,  0.60f, 0.002f, 0.12f, 0.5f},
  {"EnemyDestroy",    Wave::triangle, 160, 40,   0.75f, 0.005f, 0.6f,  0.7f},
  {"EnenmyDestroy",   Wave::triangle, 140, 35,   0.75f, 0.005f, 0.7f,  0.7f},
  {"PlayerDestroy",   Wave::saw,      120, 30,   0.80f, 0.01f,  1.2f,  0.8f},
  {"MissionFailed",   Wave::triangle, 392, 196,  0.00f, 0.05f,  1.4f,  0.5f},
  {"MissionComplete", Wave::square,   523, 523,  0.00f, 0.02f,  0.2f,  0.35f, {0, 4, 7, 12, 7, 12}},
  {"Star",            Wave::sine,     1320, 1760, 0.00f, 0.005f, 0.35f, 0.45f},
  {"Button",          Wave::square,   1000, 800, 0.10f, 0.001f, 0.04f, 0.3f},
  {"CoinPickup",      Wave::square,   988, 1319, 0.00f, 0.002f, 0.15f, 0.3f},
  {"GemPickup",       Wave::sine,     1568, 2093, 0.00f, 0.003f, 0.3f, 0.4f},
  {"PowerUp",         Wave::triangle, 330, 990,  0.00f, 0.01f,  0.5f,  0.45f},
  {"WeaponPickup",    Wave::saw,      440, 880,  0.05f, 0.01f,  0.3f,  0.35f},
  {"BossArrival",     Wave::saw,      110, 82,   0.10f, 0.3f,   2.4f,  0.55f},
  {"EnemyShot",       Wave::square,   660, 330,  0.10f, 0.003f, 0.1f,  0.3f},
  {"TypeSound",       Wave::square,   2000, 1800, 0.30f, 0.001f, 0.02f, 0.2f},
  // The themes: eight bars of a minor line, looped for as long as the music plays.
  {"Theme",           Wave::triangle, 220, 220,  0.00f, 0.01f,  0.24f, 0.3f,
   {0, 7, 12, 7, 3, 7, 10, 7, 0, 7, 12, 15, 14, 12, 10, 7,
    5, 12, 17, 12, 8, 12, 15, 12, 7, 14, 19, 14, 10, 14, 17, 14}},
  {"MenuTheme",       Wave::sine,     196, 196,  0.00f, 0.02f,  0.38f, 0.3f,
   {0, 4, 7, 11, 12, 11, 7, 4, 5, 9, 12, 16, 14, 12, 9, 5}},
};
// What recipe_for() returns when no table row matches.
const SoundRecipe kBlip{"", Wave::sine, 660, 660, 0.0f, 0.005f, 0.08f, 0.2f};
// clang-format on

constexpr int kRest = 99;

// Only the fraction of `phase` counts, so it may grow without limit. The triangle runs from -1 at
// 0 through 0 at 0.25 to 1 at 0.5 and back; square and saw are scaled to peaks of 0.7 and 0.8.
float wave_at(Wave wave, double phase) {  // phase in turns
  const double f = phase - std::floor(phase);
  switch (wave) {
    case Wave::sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * f));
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
  // PlayerShot lasts 0.005 + 0.09 s, which is 4189 samples after truncation. The loop also stops
  // at the end of `out`, since rounding may leave the last note a little less room.
  const size_t length = static_cast<size_t>((r.attack + r.decay) * kSampleRate);
  double phase = 0.0;
  for (size_t i = 0; i < length && at + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // A straight rise to 1 over the attack, then a squared fall: halfway through the decay the
    // level is 0.25. The tiny minimum keeps a zero attack or decay from dividing by zero.
    const float env = t < r.attack
                          ? t / std::max(r.attack, 1e-6f)
                          : std::pow(1.0f - (t - r.attack) / std::max(r.decay, 1e-6f), 2.0f);
    const float along = static_cast<float>(i) / static_cast<float>(std::max<size_t>(length, 1));
    // Equal times give equal pitch ratios: 880 to 440 Hz passes about 622 Hz halfway, not 660.
    // start_hz must not be 0, as it is the divisor.
    const double hz = start_hz * std::pow(end_hz / start_hz, along);
    // Phase is summed step by step because the pitch moves; multiplying the time by the current
    // pitch would bend the sweep.
    phase += hz / kSampleRate;
    // The unsigned product wraps at 32 bits by design. The upper 24 bits, which a float holds
    // exactly, are then mapped to -1 up to just under 1.
    noise_state = noise_state * 1664525u + 1013904223u;
    const float noise =
        static_cast<float>(noise_state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    out[at + i] += r.gain * env * ((1.0f - r.noise) * wave_at(r.wave, phase) + r.noise * noise);
  }
}

}  // namespace

const std::vector<SoundRecipe>& sound_recipes() {
  return kRecipes;
}

// Exact, case-sensitive match, first row wins. The reference points at static data, so callers may
// keep it.
const SoundRecipe& recipe_for(std::string_view clip) {
  for (const SoundRecipe& r : kRecipes)
    if (r.clip == clip) return r;
  return kBlip;
}

std::vector<float> synthesise(const SoundRecipe& r) {
  uint32_t noise_state = 12345u;
  const float beat = r.attack + r.decay;
  if (r.notes.empty()) {
    std::vector<float> out(static_cast<size_t>(beat * kSampleRate), 0.0f);
    voice(r, r.start_hz, r.end_hz, 0, out, noise_state);
    return out;
  }
  // MissionComplete has six notes of 0.22 s each, so about 1.32 s in all.
  std::vector<float> out(static_cast<size_t>(beat * kSampleRate * r.notes.size()), 0.0f);
  for (size_t n = 0; n < r.notes.size(); ++n) {
    // A rest still takes up its beat; the buffer there simply stays zero.
    if (r.notes[n] == kRest) continue;
    // Twelve semitones double the pitch: from 523 Hz, note 12 is 1046 Hz and note 7 about 784 Hz.
    // In a tune end_hz is not used, since each note holds its pitch.
    const float hz = r.start_hz * std::pow(2.0f, static_cast<float>(r.notes[n]) / 12.0f);
    voice(r, hz, hz, static_cast<size_t>(beat * kSampleRate * n), out, noise_state);
  }
  return out;
}

}  // namespace skylance_host
