#pragma once
// The scene's sound cue player: every effect and music track is played by name through it.

#include <string>
#include <vector>

#include "engine/world/world.h"
#include "game/core/Sounds.h"

namespace skylance {

class AudioManager : public sky::Component {
  SKY_COMPONENT(AudioManager)
 public:
  std::vector<Sounds> sounds;  // in the author's order

  void reflect(sky::Fields& f) override {
    f("sounds", sounds);
    f.op("PlaySound", &AudioManager::PlaySound);
  }
  // One source per cue, made once: playing a cue later allocates nothing.
  void on_create() override;
  // Starts the first cue of that name from the beginning, or logs "sound<name>not found".
  void PlaySound(std::string name);
};

// The scene's cue player, found by type (the first active one); empty when the scene has none.
sky::Ref<AudioManager> find_audio_manager(const sky::World& world);
// Plays the cue through `cues`; a scene without a cue player plays nothing.
void play_cue(const sky::Ref<AudioManager>& cues, std::string name);

}  // namespace skylance
