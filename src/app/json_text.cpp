#include "app/json_text.h"

#include <nlohmann/json.hpp>

namespace skylance_app {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` (1 to 4), or 0 when its first
// byte starts none: no overlong forms, no surrogates, nothing above U+10FFFF.
size_t sequence_length(std::string_view s) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(0);
  if (b < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

std::string escaped_byte(unsigned char b) {
  static constexpr char hex[] = "0123456789abcdef";
  return {'\\', 'x', hex[b >> 4], hex[b & 15]};
}

// Calls `text` with each longest run of well-formed UTF-8 and `bad` with each byte outside one.
template <typename Text, typename Bad>
void split_utf8(std::string_view bytes, Text text, Bad bad) {
  size_t run = 0, i = 0;
  while (i < bytes.size()) {
    if (const size_t n = sequence_length(bytes.substr(i))) {
      i += n;
      continue;
    }
    if (i > run) text(bytes.substr(run, i - run));
    bad(static_cast<unsigned char>(bytes[i]));
    run = ++i;
  }
  if (i > run) text(bytes.substr(run, i - run));
}

}  // namespace

std::string utf8_or_escaped(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  split_utf8(
      bytes, [&](std::string_view text) { out += text; },
      [&](unsigned char b) { out += escaped_byte(b); });
  return out;
}

std::string quoted_text(std::string_view bytes) {
  std::string out = "\"";
  split_utf8(
      bytes,
      [&](std::string_view text) {
        const std::string quoted = nlohmann::json(std::string(text)).dump();
        out.append(quoted, 1, quoted.size() - 2);
      },
      [&](unsigned char b) { out += escaped_byte(b); });
  return out + "\"";
}

}  // namespace skylance_app
