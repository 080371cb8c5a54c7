#pragma once
// The scene's cue player as the game tests build it: recording audio as the world's audio service
// and an object tagged "AudioManager" whose cue of each name plays the clip "<name>.wav".

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/recording_audio.h"
#include "engine/services/service_registry.h"
#include "engine/world/world.h"
#include "game/core/AudioManager.h"

namespace skylance::cue_test {

class CuePlayer {
 public:
  CuePlayer(sky::World& w, std::initializer_list<const char*> names)
      : audio(&w.services().provide<sky::AudioService>(
            std::make_unique<sky::RecordingAudio>(w.time(), w.log()))) {
    sky::Object& o = w.create("AudioManager");
    o.set_tag("AudioManager");
    auto& player = o.add<AudioManager>();
    for (const char* name : names)
      player.sounds.push_back(Sounds{.Name = name, .clip = std::string(name) + ".wav"});
  }

  // How often the cue has started so far.
  int plays(std::string_view cue) const { return audio->play_count(std::string(cue) + ".wav"); }

  sky::RecordingAudio* audio;
};

}  // namespace skylance::cue_test
