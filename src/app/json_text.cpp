/*
 * Splits a byte string into runs of well-formed UTF-8 and single stray bytes, then joins the
 * pieces with each stray byte spelled as an escape. Both public functions share that one pass and
 * differ in how they treat a run: one copies it, the other has the JSON library escape it.
 */
#include "app/json_text.h"

#include <nlohmann/json.hpp>

#include "engine/content/utf8.h"

namespace skylance_app {

namespace {

std::string escaped_byte(unsigned char b) {
  static constexpr char hex[] = "0123456789abcdef";
  return {'\\', 'x', hex[b >> 4], hex[b & 15]};
}

// Calls `text` with each longest run of well-formed UTF-8 and `bad` with each byte outside one.
template <typename Text, typename Bad>
void split_utf8(std::string_view bytes, Text text, Bad bad) {
  size_t run = 0, i = 0;
  while (i < bytes.size()) {
    if (const size_t n = sky::utf8_sequence_length(bytes.substr(i))) {
      i += n;
      continue;
    }
    if (i > run) text(bytes.substr(run, i - run));
    bad(static_cast<unsigned char>(bytes[i]));
    // The next run starts behind the bad byte, so that byte lands in no run.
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
        // dump() quotes each run by itself; its first and last characters are dropped because the
        // outer quotes are written once.
        const std::string quoted = nlohmann::json(std::string(text)).dump();
        out.append(quoted, 1, quoted.size() - 2);
      },
      [&](unsigned char b) { out += escaped_byte(b); });
  return out + "\"";
}

}  // namespace skylance_app
