#pragma once
// Numbers as the interface shows them.

#include <string>

namespace sky {

// The shortest decimal text that reads back as the same 32-bit float, in plain positional
// notation: 1500 → "1500", 12.5 → "12.5", 0.1f → "0.1", 1e10f → "10000000000", 1e-5f → "0.00001".
// No exponent, no thousands separator, no trailing ".0". Negative zero is "0" (a score or a timer
// never shows a sign on zero); not-a-number is "NaN", infinities are "Infinity" and "-Infinity".
std::string shortest_text(float value);

// At least two digits, zero-padded, keeping a minus sign: 7 → "07", -5 → "-05", 123 → "123".
std::string two_digits(int value);

}  // namespace sky
