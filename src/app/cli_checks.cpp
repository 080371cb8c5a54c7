/*
 * Builds the validators that vet numbers on the command line before they are converted. Each one
 * returns an empty string to accept a value, or the full message to show, with the rejected text
 * at its end. The two whole-number checks also rewrite the accepted text in plain decimal, so the
 * conversion that follows cannot read a leading zero as octal. The seconds check leaves its text
 * as typed.
 */
#include "app/cli_checks.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/compat/charconv.h"

namespace skylance_app {

namespace {

bool digits_only(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

CLI::Validator decimal_seed() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (!digits_only(text))
          return "a seed is a whole number written in decimal digits: " + text;
        uint64_t value = 0;
        // With only digits left, the parse can fail on range alone, so that is the one error
        // looked at.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc::result_out_of_range)
          return "a seed is at most 18446744073709551615: " + text;
        // "010" becomes "10" here.
        text = std::to_string(value);
        return {};
      },
      "DECIMAL");
}

CLI::Validator decimal_count(int64_t max) {
  return CLI::Validator(
      [max](std::string& text) -> std::string {
        const std::string range = "a whole number from 0 to " + std::to_string(max);
        if (!digits_only(text)) return "frames are " + range + ": " + text;
        int64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || value > max) return "frames are " + range + ": " + text;
        text = std::to_string(value);
        return {};
      },
      "FRAMES");
}

CLI::Validator decimal_seconds(double max, bool allow_zero) {
  return CLI::Validator(
      [max, allow_zero](std::string& text) -> std::string {
        double value = 0.0;
        const char* first = text.data();
        const char* last = first + text.size();
        const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
        // from_chars also accepts "inf" and "nan", which this character set shuts out; "1.5.2"
        // passes it but is refused below because the parse stops before the end.
        const bool decimal =
            !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string::npos;
        // A value too large for a double, such as 1e999, becomes infinity so that it gets the
        // range message rather than the malformed one.
        if (ec == std::errc::result_out_of_range)
          value = HUGE_VAL;
        else if (!decimal || ec != std::errc() || end != last || !std::isfinite(value))
          return "seconds are a decimal number such as 30 or 2.5: " + text;
        const bool low = allow_zero ? value < 0.0 : value <= 0.0;
        if (low || value > max)
          return (allow_zero ? "seconds must lie between 0 and "
                             : "seconds must be above 0 and at most ") +
                 number_text(max) + ": " + text;
        return {};
      },
      "SECONDS");
}

}  // namespace skylance_app
