/*
 * Types one sentence at a time into the label. TypeSentence starts a routine that appends
 * characters, on_frame compares the label with the full sentence to decide on the button, and
 * Countinue advances `index`.
 */
#include "game/flow/DialogueManager.h"

#include "game/core/Panels.h"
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
  // The size is cast before subtracting, so an empty list gives -1 and goes straight to the skip
  // button; with three sentences, index 2 is the last.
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
  // The routine only appends, so the previous sentence must be cleared here.
  if (Dialogue) Dialogue->set_text("");
  if (index >= static_cast<int>(Sentence.size())) return;
  start_routine(type_text(time(), Sentence[static_cast<size_t>(index)], kSecondsPerCharacter,
                          [label = Dialogue](std::string_view c) {
                            if (label) label->text.append(c);
                          }));
}

}  // namespace skylance
