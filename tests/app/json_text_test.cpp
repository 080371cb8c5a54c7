// Outside texts in the tools' output: well-formed UTF-8 passes unchanged, every other byte shows
// as \xHH, and the result is always text a JSON document can carry.

#include "app/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

using skylance_app::quoted_text;
using skylance_app::utf8_or_escaped;

TEST(JsonText, KeepsWellFormedUtf8AndEscapesEveryOtherByte) {
  const struct {
    const char* shows;
    std::string bytes;
    std::string escaped;
    std::string quoted;
  } cases[] = {
      {"plain text", "Falcon", "Falcon", "\"Falcon\""},
      {"two, three and four bytes", "\xC3\xA9\xE2\x9C\x88\xF0\x9F\x9A\x80",
       "\xC3\xA9\xE2\x9C\x88\xF0\x9F\x9A\x80", "\"\xC3\xA9\xE2\x9C\x88\xF0\x9F\x9A\x80\""},
      {"a lone byte", "\xFF", "\\xff", "\"\\xff\""},
      {"a continuation byte alone", "a\x80z", "a\\x80z", "\"a\\x80z\""},
      {"a sequence cut short", "\xE2\x9C", "\\xe2\\x9c", "\"\\xe2\\x9c\""},
      {"a cut sequence before a valid one", "\xE2\xC3\xA9", "\\xe2\xC3\xA9", "\"\\xe2\xC3\xA9\""},
      {"an overlong slash", "\xC0\xAF", "\\xc0\\xaf", "\"\\xc0\\xaf\""},
      {"an overlong three-byte form", "\xE0\x80\xAF", "\\xe0\\x80\\xaf", "\"\\xe0\\x80\\xaf\""},
      {"a surrogate half", "\xED\xA0\x80", "\\xed\\xa0\\x80", "\"\\xed\\xa0\\x80\""},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\"\\xf4\\x90\\x80\\x80\""},
      {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""},
      {"quotes, backslashes and controls", "a\"b\\c\n\x01", "a\"b\\c\n\x01",
       "\"a\\\"b\\\\c\\n\\u0001\""},
      {"a NUL", std::string("a\0b", 3), std::string("a\0b", 3), "\"a\\u0000b\""},
      {"empty", "", "", "\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    EXPECT_EQ(utf8_or_escaped(c.bytes), c.escaped);
    EXPECT_EQ(quoted_text(c.bytes), c.quoted);
  }
}

// The JSON library refuses exactly the texts that are not UTF-8: each short byte string is left
// unchanged when it accepts it, and escaped into one it accepts when it does not.
TEST(JsonText, AgreesWithTheJsonLibraryOnEveryShortByteString) {
  auto check = [](const std::string& bytes) {
    bool library_accepts = true;
    try {
      (void)nlohmann::json(bytes).dump();
    } catch (const nlohmann::json::type_error&) {
      library_accepts = false;
    }
    const std::string escaped = utf8_or_escaped(bytes);
    EXPECT_EQ(escaped == bytes, library_accepts) << nlohmann::json(escaped).dump();
    EXPECT_NO_THROW((void)nlohmann::json(escaped).dump());
  };
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) check({static_cast<char>(a), static_cast<char>(b)});
  // Every lead byte of a longer sequence with the edges of each following byte's range.
  const int edges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  for (int a = 0xC0; a < 256; ++a)
    for (int b : edges)
      for (int c : edges)
        for (int d : edges)
          check({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                 static_cast<char>(d)});
}

}  // namespace
