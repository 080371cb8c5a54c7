#pragma once
// The game's sounds, made at start-up from short recipes instead of shipped recordings. A recipe
// is one line of a table: a wave swept from one pitch to another, a share of noise, and an
// attack-decay envelope; a tune is a row of notes played by that voice. Clips are mono floats at
// the mixing rate.

#include <string_view>
#include <vector>

namespace skylance_host {

inline constexpr int kSampleRate = 44100;  // samples per second

enum class Wave { sine, square, triangle, saw };

struct SoundRecipe {
  std::string_view clip;  // the clip name the cues use
  Wave wave;
  float start_hz, end_hz;  // pitch swept over the sound (exponentially)
  float noise;             // 0..1: share of white noise
  float attack, decay;     // seconds: rise to full, then fall to silence
  float gain;              // 0..1
  // A tune: semitones above start_hz, one per beat of `attack + decay` seconds; 99 rests.
  std::vector<int> notes = {};
};

// The recipe for a clip; clips no recipe names get a short soft blip.
const SoundRecipe& recipe_for(std::string_view clip);
// Every recipe, for the documentation's table and tests.
const std::vector<SoundRecipe>& sound_recipes();

// The clip's samples. Deterministic: the noise comes from a fixed seed.
std::vector<float> synthesise(const SoundRecipe& recipe);

}  // namespace skylance_host
