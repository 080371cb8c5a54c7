/*
 * Decides whether a stored number fits the type the game keeps it in, and words the messages about
 * those that do not. A check that succeeds leaves `why` untouched, so a caller can tell the
 * outcome by whether it is still empty.
 */
#include "engine/store/save_rows.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace sky {

std::optional<int32_t> stored_int(int64_t v, std::string& why) {
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(v);
  why = std::to_string(v) + ", beyond a 32-bit integer";
  return std::nullopt;
}

std::optional<float> stored_float(double v, std::string& why) {
  // float -> double is exact when saving, and so is this cast back for every value saved.
  if (std::isfinite(static_cast<float>(v))) return static_cast<float>(v);
  why = shortest_double(v) + ", beyond a 32-bit real";
  return std::nullopt;
}

std::string no_number(std::string_view shown) {
  return std::string(shown) + ", no number";
}

std::string unusable_values_line(std::string_view save, const std::vector<std::string>& unusable) {
  constexpr size_t named = 5;
  std::string line = std::string(save) + ": " + std::to_string(unusable.size()) +
                     (unusable.size() == 1 ? " key holds a value" : " keys hold values") +
                     " the game cannot use, read as absent until written again: ";
  // With seven entries this names five and the next line adds " and 2 more".
  for (size_t i = 0; i < unusable.size() && i < named; ++i) line += (i ? ", " : "") + unusable[i];
  if (unusable.size() > named) line += " and " + std::to_string(unusable.size() - named) + " more";
  return line;
}

// Seventeen significant digits read back as any finite double, so that form is the fallback and
// shorter ones are tried first: 120.5 fails as "1e+02", "1.2e+02" and "120", then returns "120.5".
// A NaN equals nothing, itself included, so it falls through to the fallback.
std::string shortest_double(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  for (int digits = 1; digits < 17; ++digits) {
    char shorter[32];
    std::snprintf(shorter, sizeof shorter, "%.*g", digits, v);
    if (std::strtod(shorter, nullptr) == v) return shorter;
  }
  return text;
}

}  // namespace sky
