#include "game/core/AudioManager.h"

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
    if (cue.Name != name) continue;
    if (cue.source) cue.source->play();
    return;
  }
  log().warning("sound" + name + "not found");
}

}  // namespace skylance
