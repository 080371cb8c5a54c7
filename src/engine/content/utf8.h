#pragma once
// Well-formed UTF-8, as a JSON text must hold it. Texts from outside the program (a save's keys and
// texts, file names) may hold other bytes; whoever writes them into JSON asks here first.

#include <cstddef>
#include <string_view>

namespace sky {

// The length of the well-formed UTF-8 sequence at the start of `s` (1 to 4), or 0 when its first
// byte starts none: no overlong forms, no surrogates, nothing above U+10FFFF.
size_t utf8_sequence_length(std::string_view s);

// Whether every byte of `s` belongs to a well-formed sequence.
bool is_utf8(std::string_view s);

}  // namespace sky
