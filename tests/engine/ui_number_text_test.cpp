// The number texts the interface shows.

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/ui/number_text.h"

namespace sky {
namespace {

TEST(NumberText, ShortestTextOfAFloat) {
  struct Case {
    float value;
    const char* want;
  };
  const Case cases[] = {
      {1500.0f, "1500"},
      {12.5f, "12.5"},
      {0.1f, "0.1"},  // not 0.100000001
      {-3.0f, "-3"},
      {1e10f, "10000000000"},  // no exponent
      {1e-5f, "0.00001"},
      {16777216.0f, "16777216"},  // 2^24, the last whole number a float holds exactly in a row
      {16777217.0f, "16777216"},  // rounds to it when stored
      {1234567.0f, "1234567"},    // no thousands separator
      {0.3f, "0.3"},
      {2.0f / 3.0f, "0.6666667"},
      {-0.25f, "-0.25"},
      {0.0f, "0"},
      {-0.0f, "0"},  // a timer or score never shows a sign on zero
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(shortest_text(c.value), c.want) << "for " << c.value;
}

TEST(NumberText, ShortestTextReadsBackAsTheSameFloatAtTheExtremes) {
  const float values[] = {
      FLT_MAX,         -FLT_MAX,    FLT_MIN,    std::numeric_limits<float>::denorm_min(),
      1.17549421e-38f, 123456.789f, 3.14159265f};
  for (float v : values) {
    const std::string text = shortest_text(v);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    float back = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(ec, std::errc()) << text;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    EXPECT_EQ(back, v) << text;
  }
}

TEST(NumberText, TwoDigitsPadsAndKeepsTheSign) {
  struct Case {
    int value;
    const char* want;
  };
  const Case cases[] = {
      {7, "07"},
      {0, "00"},
      {-5, "-05"},
      {10, "10"},
      {59, "59"},
      {-10, "-10"},
      {123, "123"},
      {-123, "-123"},
      {INT_MAX, "2147483647"},
      {INT_MIN, "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(two_digits(c.value), c.want) << "for " << c.value;
}

}  // namespace
}  // namespace sky
