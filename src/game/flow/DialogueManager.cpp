#include "game/flow/DialogueManager.h"

#include "game/flow/Panels.h"
#include "game/flow/Typing.h"

namespace skylance {

void DialogueManager::reflect(sky::Fields& f) {
  f("Dialogue", Dialogue);
  f("Sentence", Sentence);
  f("SkipButton", SkipButton);
  f("ContinueButton", ContinueButton);
  f.need_min_size("Sentence", 1);
  f.op("Countinue", &DialogueManager::Countinue);
}

void DialogueManager::on_start() {
  TypeSentence();
}

void DialogueManager::on_frame() {
  const bool complete = Dialogue && index < static_cast<int>(Sentence.size()) &&
                        Dialogue->text == Sentence[static_cast<size_t>(index)];
  set_shown(ContinueButton, complete);
}

void DialogueManager::Countinue() {
  if (index >= static_cast<int>(Sentence.size()) - 1) {
    if (SkipButton) SkipButton->click();
    return;
  }
  ++index;
  TypeSentence();
}

void DialogueManager::TypeSentence() {
  // A sentence still typing stops: its characters would run into the next one's.
  stop_all_routines();
  if (Dialogue) Dialogue->set_text("");
  if (index < static_cast<int>(Sentence.size()))
    start_routine(Type(Sentence[static_cast<size_t>(index)]));
}

sky::Routine DialogueManager::Type(std::string sentence) {
  for (size_t at = 0; at < sentence.size();) {
    const size_t n = character_length(sentence, at);
    if (Dialogue) Dialogue->text.append(sentence, at, n);
    at += n;
    co_await sky::wait_seconds(kSecondsPerCharacter);
  }
}

}  // namespace skylance
