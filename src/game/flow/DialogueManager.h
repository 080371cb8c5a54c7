#pragma once
// Typed dialogue: the sentences appear one character every 0.025 s of game time in a rich text
// label; the continue button shows while a sentence is complete and moves to the next one, and
// after the last sentence it runs the skip button's click instead.

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rich_label.h"
#include "engine/world/world.h"

namespace skylance {

class DialogueManager : public sky::Component {
  SKY_COMPONENT(DialogueManager)
 public:
  sky::Ref<sky::RichLabel> Dialogue;
  std::vector<std::string> Sentence;
  sky::Ref<sky::Button> SkipButton;
  sky::Ref<sky::Object> ContinueButton;

  void reflect(sky::Fields& f) override;
  void on_start() override;
  // Shows the continue button exactly while the sentence is fully typed.
  void on_frame() override;

  void Countinue();

  static constexpr float kSecondsPerCharacter = 0.025f;

 private:
  void TypeSentence();

  int index = 0;
};

}  // namespace skylance
