/*
 * Turns elapsed game time into a number of due characters and passes them on one by one, cut at
 * UTF-8 boundaries.
 */
#include "game/flow/Typing.h"

#include <cmath>

namespace skylance {

// Counts the first byte plus the continuation bytes (10xxxxxx) after it: "é" is C3 A9, so 2. The
// result is at least 1, which keeps the typing loop moving even on malformed text.
size_t character_length(std::string_view text, size_t at) {
  size_t n = 1;
  while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// `time` is held by reference across frames and must outlive the routine; `text` is the routine's
// own copy.
sky::Routine type_text(const sky::Time& time, std::string text, float seconds_per_character,
                       std::function<void(std::string_view)> append) {
  const double start = time.game_clock;
  size_t at = 0;
  double typed = 0.0;
  // At 0.05 s a character, 0.12 s after the start gives floor(2.4) + 1 = 3 due. The 1e-6 keeps
  // rounding from delaying a character by a frame.
  while (at < text.size()) {
    // Characters due: one at the start and one more each time the delay has passed.
    const double due =
        seconds_per_character > 0.0f
            ? std::floor((time.game_clock - start) / seconds_per_character + 1e-6) + 1
            : HUGE_VAL;
    for (; typed < due && at < text.size(); typed += 1.0) {
      const size_t n = character_length(text, at);
      append(std::string_view(text).substr(at, n));
      at += n;
    }
    if (at < text.size()) co_await sky::next_frame();
  }
}

}  // namespace skylance
