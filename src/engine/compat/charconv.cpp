#include "engine/compat/charconv.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sky::compat {

namespace {

// --- shortest digits -------------------------------------------------------------------------

// A positive decimal `digits` × 10^(exponent - count + 1): `count` significant digits, the first
// of them before the point in scientific notation.
struct Decimal {
  uint64_t digits = 0;
  int count = 0;
  int exponent = 0;
};

template <class T>
T read_back(const Decimal& d) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits),
                d.exponent - d.count + 1);
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

uint64_t power_of_ten(int n) {
  uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The correctly rounded `count`-digit decimal nearest to `value` (the C library's %e is exact).
Decimal nearest(double value, int count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", count - 1, value);
  Decimal d{0, count, 0};
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits = d.digits * 10 + static_cast<uint64_t>(*p - '0');
  d.exponent = std::atoi(p + 1);
  return d;
}

// The count-digit decimals either side of d (the spacing changes at a power of ten).
Decimal above(Decimal d) {
  if (++d.digits == power_of_ten(d.count)) {
    d.digits = power_of_ten(d.count - 1);
    ++d.exponent;
  }
  return d;
}
Decimal below(Decimal d) {
  if (d.digits-- == power_of_ten(d.count - 1)) {
    d.digits = power_of_ten(d.count) - 1;
    --d.exponent;
  }
  return d;
}

// The fewest digits that read back as `value` (finite, above zero), the closest such to it. The
// nearest decimal of each length is tried first; when it falls outside the values that read back
// (the gap below a power of two is half the gap above), only the neighbour on the value's other
// side can lie inside, so that one is tried too.
template <class T>
Decimal shortest_digits(T value) {
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  Decimal d;
  for (int count = 1; count <= kMaxDigits; ++count) {
    d = nearest(static_cast<double>(value), count);
    if (read_back<T>(d) == value) break;
    if (const Decimal up = above(d); read_back<T>(up) == value) {
      d = up;
      break;
    }
    if (const Decimal down = below(d); read_back<T>(down) == value) {
      d = down;
      break;
    }
  }
  while (d.count > 1 && d.digits % 10 == 0) {
    d.digits /= 10;
    --d.count;
  }
  return d;
}

// --- writing ---------------------------------------------------------------------------------

std::string scientific_text(const Decimal& d) {
  std::string digits = std::to_string(d.digits);
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                d.exponent < 0 ? -d.exponent : d.exponent);
  return text + exponent;
}

// A whole number at or above 2^mantissa-bits is written with all its digits, as the native
// library does: the shortest digits padded with zeros would name another whole number.
template <class T>
std::string fixed_text(T value, const Decimal& d) {
  constexpr int kMantissaBits = sizeof(T) == sizeof(float) ? 24 : 53;
  if (value >= std::ldexp(T(1), kMantissaBits)) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  const std::string digits = std::to_string(d.digits);
  const int count = static_cast<int>(digits.size());
  if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + digits;
  if (d.exponent + 1 >= count)
    return digits + std::string(static_cast<size_t>(d.exponent + 1 - count), '0');
  const auto whole = static_cast<size_t>(d.exponent + 1);
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

template <class T>
std::to_chars_result write(char* first, char* last, T value, std::chars_format fmt) {
  if (fmt != std::chars_format::fixed && fmt != std::chars_format::scientific)
    return {last, std::errc::invalid_argument};
  std::string text = std::signbit(value) ? "-" : "";
  const T magnitude = std::fabs(value);
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (magnitude == T(0)) {
    text += fmt == std::chars_format::fixed ? "0" : "0e+00";
  } else {
    const Decimal d = shortest_digits(magnitude);
    text += fmt == std::chars_format::fixed ? fixed_text(magnitude, d) : scientific_text(d);
  }
  if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// --- reading ---------------------------------------------------------------------------------

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Whether [p, last) starts with `word`, in any case.
bool starts_with_word(const char* p, const char* last, const char* word) {
  const size_t n = std::strlen(word);
  if (static_cast<size_t>(last - p) < n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((p[i] | 0x20) != word[i]) return false;
  return true;
}

// The end of the infinity or NaN at p, or nullptr.
const char* special_end(const char* p, const char* last) {
  if (starts_with_word(p, last, "infinity")) return p + 8;
  if (starts_with_word(p, last, "inf")) return p + 3;
  if (!starts_with_word(p, last, "nan")) return nullptr;
  p += 3;
  if (p == last || *p != '(') return p;
  const char* q = p + 1;
  while (q != last && (is_digit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_'))
    ++q;
  return q != last && *q == ')' ? q + 1 : p;
}

template <class T>
std::from_chars_result read(const char* first, const char* last, T& value, std::chars_format fmt) {
  const bool fixed_ok = (fmt & std::chars_format::fixed) == std::chars_format::fixed;
  const bool scientific_ok = (fmt & std::chars_format::scientific) == std::chars_format::scientific;
  if (fmt == std::chars_format::hex || (!fixed_ok && !scientific_ok))
    return {first, std::errc::invalid_argument};
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const char* end = special_end(p, last);
  const bool special = end != nullptr;
  bool non_zero = false;
  if (!special) {
    size_t digits = 0;
    for (; p != last && is_digit(*p); ++p, ++digits) non_zero |= *p != '0';
    if (p != last && *p == '.')
      for (++p; p != last && is_digit(*p); ++p, ++digits) non_zero |= *p != '0';
    if (digits == 0) return {first, std::errc::invalid_argument};
    end = p;
    if (p != last && (*p == 'e' || *p == 'E') && scientific_ok) {
      const char* q = p + 1;
      if (q != last && (*q == '+' || *q == '-')) ++q;
      if (q != last && is_digit(*q)) {
        while (q != last && is_digit(*q)) ++q;
        end = q;
      }
    }
    if (end == p && scientific_ok && !fixed_ok) return {first, std::errc::invalid_argument};
  }
  const std::string text(first, end);
  T result;
  if constexpr (sizeof(T) == sizeof(float))
    result = std::strtof(text.c_str(), nullptr);
  else
    result = std::strtod(text.c_str(), nullptr);
  if (!special && (std::isinf(result) || (result == T(0) && non_zero)))
    return {end, std::errc::result_out_of_range};
  value = result;
  return {end, std::errc()};
}

}  // namespace

std::to_chars_result shortest_to_chars(char* first, char* last, float value,
                                       std::chars_format fmt) {
  return write(first, last, value, fmt);
}
std::to_chars_result shortest_to_chars(char* first, char* last, double value,
                                       std::chars_format fmt) {
  return write(first, last, value, fmt);
}

std::from_chars_result decimal_from_chars(const char* first, const char* last, float& value,
                                          std::chars_format fmt) {
  return read(first, last, value, fmt);
}
std::from_chars_result decimal_from_chars(const char* first, const char* last, double& value,
                                          std::chars_format fmt) {
  return read(first, last, value, fmt);
}

}  // namespace sky::compat
