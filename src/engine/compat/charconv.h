#pragma once
// Floating-point std::to_chars and std::from_chars. Include this instead of <charconv>. The web
// build's C++ library (emscripten 3.1.6) has only the integer conversions; there the floating ones
// below stand in. They give the text the native library gives (the shortest digits that read back
// to the same value, the closest of them to it), because that text is printed and hashed, and
// tests/engine/compat_charconv_test.cpp holds them to the native library on every native build.
//
// Only the formats the game uses are offered: to_chars in fixed or scientific notation (no
// precision argument), from_chars in general, fixed or scientific notation (no hexadecimal).

#include <charconv>
#include <version>

namespace sky::compat {

// The fewest significant digits that read back as `value`, in fixed or scientific notation;
// "inf", "-inf", "nan" and "-nan" as the native library writes them. errc::value_too_large when
// the text does not fit in [first, last); errc::invalid_argument for another format.
std::to_chars_result shortest_to_chars(char* first, char* last, float value, std::chars_format fmt);
std::to_chars_result shortest_to_chars(char* first, char* last, double value,
                                       std::chars_format fmt);

// A decimal number as from_chars reads it: an optional '-', digits with an optional point, an
// exponent as the format allows, or inf/infinity/nan, any case; no leading space or '+'. Rounds to
// nearest. result_out_of_range (value untouched) when the number overflows or a non-zero number
// reads as zero; invalid_argument (ptr == first) when no number starts at first.
std::from_chars_result decimal_from_chars(const char* first, const char* last, float& value,
                                          std::chars_format fmt);
std::from_chars_result decimal_from_chars(const char* first, const char* last, double& value,
                                          std::chars_format fmt);

}  // namespace sky::compat

#if !defined(__cpp_lib_to_chars)
namespace std {

inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
  return sky::compat::shortest_to_chars(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
  return sky::compat::shortest_to_chars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
  return sky::compat::decimal_from_chars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  return sky::compat::decimal_from_chars(first, last, value, fmt);
}

}  // namespace std
#endif
