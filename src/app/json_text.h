#pragma once
// Texts from outside the program (a save file's keys and texts, the names of scene files) may
// hold bytes that are not UTF-8, which a JSON string cannot carry. The tools print such a byte as
// the escape \xHH (its value in hexadecimal) instead of refusing the whole text.

#include <string>
#include <string_view>

namespace skylance_app {

// `bytes` as valid UTF-8: well-formed sequences as they are, every other byte as the four
// characters \xHH. For a value of a JSON document, which then shows it as "\\xHH".
std::string utf8_or_escaped(std::string_view bytes);

// `bytes` quoted for a line of output: a JSON string, except that a byte that is not UTF-8 shows
// as \xHH, an escape JSON itself never writes ("\xff" is that byte, "\\xff" four characters).
std::string quoted_text(std::string_view bytes);

}  // namespace skylance_app
