/*
 * Runs one typing routine whose callback feeds both the label and the sound.
 */
#include "game/flow/MissionLogManager.h"

#include "game/flow/Typing.h"

namespace skylance {

void MissionLogManager::reflect(sky::Fields& f) {
  f("missionlog", missionlog);
  f("Logtext", Logtext);
}

void MissionLogManager::on_start() {
  audioManager = find_audio_manager(world());
  start_routine(type_text(time(), missionlog.log, Delay, [this](std::string_view c) {
    // An unset label drops the text, but the cue is still requested for each character.
    if (Logtext) Logtext->text.append(c);
    play_cue(audioManager, "TypeSound");
  }));
}

}  // namespace skylance
