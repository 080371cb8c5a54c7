/*
 * Gives each cue its own audio source at creation, then plays cues by name through those sources.
 */
#include "game/core/AudioManager.h"

#include <utility>

namespace skylance {

void AudioManager::on_create() {
  for (Sounds& cue : sounds) {
    // Fields passed at creation, so a cue marked PlayOnAwake starts with its source.
    auto& source = object().add<sky::AudioSource>(cue.clip, cue.volume, cue.loop, cue.PlayOnAwake);
    cue.source = source.ref_as<sky::AudioSource>();
  }
}

void AudioManager::PlaySound(std::string name) {
  for (Sounds& cue : sounds) {
    // The search ends at the first match even when its source is gone, so a later cue of the same
    // name is not tried and no warning is logged.
    if (cue.Name != name) continue;
    if (cue.source) cue.source->play();
    return;
  }
  log().warning("sound" + name + "not found");
}

sky::Ref<AudioManager> find_audio_manager(const sky::World& world) {
  AudioManager* cues = world.find_component<AudioManager>();
  return cues ? cues->ref_as<AudioManager>() : sky::Ref<AudioManager>();
}

void play_cue(const sky::Ref<AudioManager>& cues, std::string name) {
  if (cues) cues->PlaySound(std::move(name));
}

}  // namespace skylance
