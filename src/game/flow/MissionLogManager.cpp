#include "game/flow/MissionLogManager.h"

#include "game/flow/Typing.h"

namespace skylance {

void MissionLogManager::reflect(sky::Fields& f) {
  f("missionlog", missionlog);
  f("Logtext", Logtext);
}

void MissionLogManager::on_start() {
  audioManager = find_audio_manager(world());
  start_routine(Type());
}

sky::Routine MissionLogManager::Type() {
  const std::string text = missionlog.log;
  for (size_t at = 0; at < text.size();) {
    const size_t n = character_length(text, at);
    if (Logtext) Logtext->text.append(text, at, n);
    at += n;
    play_cue(audioManager, "TypeSound");
    co_await sky::wait_seconds(Delay);
  }
}

}  // namespace skylance
