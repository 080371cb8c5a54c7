#pragma once
// Typed text: story sentences and briefings appear one character at a time. A character is a
// whole UTF-8 sequence, so a typed "é" never shows as half a byte.

#include <string>
#include <string_view>

namespace skylance {

// The length in bytes of the character that starts at `text[at]`.
size_t character_length(std::string_view text, size_t at);

}  // namespace skylance
