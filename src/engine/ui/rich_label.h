#pragma once
// Text with inline style tags, kept as authored:
//   <b>bold</b>  <i>italic</i>  <color=#ff0000>red</color> (#rrggbb or #rrggbbaa)
//   <size=48>big</size> (reference pixels)
// Tags nest. Anything else in angle brackets, a malformed tag, or a closing tag with nothing open
// is ordinary text and is shown as written.

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/widget.h"

namespace sky {

// A stretch of text in one style, for the renderer.
struct TextRun {
  std::string text;
  glm::vec4 colour{1.0f};
  float size = 36.0f;  // reference pixels
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

// Splits tagged text into runs, starting from the base colour and size. Neighbouring stretches in
// the same style are one run.
std::vector<TextRun> parse_rich_text(std::string_view text, glm::vec4 colour, float size);

class RichLabel : public Widget {
  SKY_COMPONENT(RichLabel)
 public:
  std::string text;  // with tags
  glm::vec4 colour{1.0f};
  float font_size = 36.0f;  // reference pixels
  TextAlign alignment = TextAlign::centre;

  void set_text(std::string value) { text = std::move(value); }
  // The text without its tags, as the player reads it.
  std::string plain_text() const;
  std::vector<TextRun> runs() const { return parse_rich_text(text, colour, font_size); }

  void reflect(Fields& f) override;
};

}  // namespace sky
