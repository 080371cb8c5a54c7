#pragma once
// One sound cue of a scene's cue list: a name, the clip it plays and how.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"

namespace skylance {

struct Sounds {
  std::string Name{};   // compared exactly, case-sensitive
  std::string clip{};   // the clip, by its sound recipe's name ("sfx/hit.wav")
  float volume = 1.0f;  // 0 to 1
  bool loop = false;
  bool PlayOnAwake = false;  // the source's play-at-creation flag
  // Made by the cue player at its creation, one per cue; not authored.
  sky::Ref<sky::AudioSource> source{};

  void reflect(sky::Fields& f) {
    f("Name", Name);
    f("clip", clip);
    f("volume", volume);
    f("loop", loop);
    f("PlayOnAwake", PlayOnAwake);
  }
};

}  // namespace skylance
