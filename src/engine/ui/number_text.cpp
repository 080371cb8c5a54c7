#include "engine/ui/number_text.h"

#include <cmath>
#include <cstdint>

#include "engine/compat/charconv.h"

namespace sky {

std::string shortest_text(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return "0";
  // Fixed notation with no precision gives the fewest digits that still round-trip. The longest
  // such text is the smallest subnormal: "0." and 44 zeros and a digit, with a sign.
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "NaN";  // cannot happen with this buffer
  return std::string(buf, end);
}

std::string two_digits(int value) {
  // Widened so that the magnitude of the most negative int is representable.
  const int64_t v = value;
  const uint64_t magnitude = static_cast<uint64_t>(v < 0 ? -v : v);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return v < 0 ? "-" + digits : digits;
}

}  // namespace sky
