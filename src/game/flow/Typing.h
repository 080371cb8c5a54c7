#pragma once
// Typed text: story sentences and briefings appear one character at a time. A character is a
// whole UTF-8 sequence, so a typed "é" never shows as half a byte.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace skylance {

// The length in bytes of the character that starts at `text[at]`.
size_t character_length(std::string_view text, size_t at);

// Types `text` one character every `seconds_per_character` of game time, the first at once:
// `append` gets each character. Every frame appends all characters due by then, so a 40-character
// line at 0.025 s a character is typed in one second whatever the frame rate.
sky::Routine type_text(const sky::Time& time, std::string text, float seconds_per_character,
                       std::function<void(std::string_view)> append);

}  // namespace skylance
