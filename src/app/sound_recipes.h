#pragma once
// The game's sounds, made at start-up from short recipes instead of shipped recordings. A recipe
// is one line of a table, keyed by the clip name the content gives its cues
// ("sfx/player_shot.wav"): a wave swept from one pitch to another, a share of noise and an
// attack-decay envelope; a tune is a row of notes played by that voice over a bass line. Clips
// are mono floats at the mixing rate. `skylance validate` rejects a clip no recipe makes.

#include <optional>
#include <string_view>
#include <vector>

namespace skylance_app {

inline constexpr int kSampleRate = 44100;  // samples per second

enum class Wave { sine, square, triangle, saw };

struct SoundRecipe {
  std::string_view clip;  // the clip name the content uses
  Wave wave;
  float start_hz, end_hz;  // pitch swept over the sound (exponentially)
  float noise;             // 0..1: share of white noise
  float attack, decay;     // seconds: rise to full, then fall to silence
  float gain;              // 0..1
  // A tune: semitones above start_hz, one per beat of `attack + decay` seconds; kRest rests.
  std::vector<int> notes = {};
  // Under the tune: semitones above an octave below start_hz, each held for an equal share of
  // the beats (8 notes under 32 beats: 4 beats each); kRest rests.
  std::vector<int> bass = {};
  Wave bass_wave = Wave::triangle;
};

inline constexpr int kRest = 99;

// The recipe that makes a clip, or nothing when no recipe does.
const SoundRecipe* find_recipe(std::string_view clip);
// What a clip without a recipe plays, once, at run time: a short soft blip.
const SoundRecipe& fallback_recipe();
// Every recipe, for the documentation's table, validate and tests.
const std::vector<SoundRecipe>& sound_recipes();

// The clip's samples. Deterministic: the noise comes from a fixed seed.
std::vector<float> synthesise(const SoundRecipe& recipe);
// Seconds of sound synthesise() makes.
float synthesised_length(const SoundRecipe& recipe);

}  // namespace skylance_app
