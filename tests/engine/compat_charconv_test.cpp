// The web build's floating-point to_chars and from_chars (engine/compat/charconv.h) against the
// native library's: the same text for every value written, the same value, end and error for
// every text read. Natively both are at hand, so every native build checks the stand-ins the web
// build uses.

#include "engine/compat/charconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace sky {
namespace {

// A failed conversion comes back as the word "error", so native_text and compat_text can be
// compared as plain strings: if both refuse a value, that counts as agreement.
template <class T>
std::string native_text(T value, std::chars_format fmt) {
  char buf[512];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, fmt);
  // to_chars writes no terminating zero, so the string has to be cut at the returned end pointer.
  return ec == std::errc() ? std::string(buf, end) : "error";
}

// Uses the same buffer size and the same error word as native_text, so a difference between the
// two strings comes from the conversion itself.
template <class T>
std::string compat_text(T value, std::chars_format fmt) {
  char buf[512];
  const auto [end, ec] = compat::shortest_to_chars(buf, buf + sizeof buf, value, fmt);
  return ec == std::errc() ? std::string(buf, end) : "error";
}

// Copies the bits instead of converting the number, so subnormals, infinities and NaNs can all be
// produced. For a float only the low 32 bits count.
template <class T>
T from_bits(uint64_t bits) {
  T value;
  if constexpr (sizeof(T) == 4) {
    // Narrowing to 32 bits before the copy makes the result independent of the machine's byte
    // order.
    const auto b = static_cast<uint32_t>(bits);
    std::memcpy(&value, &b, sizeof value);
  } else {
    std::memcpy(&value, &bits, sizeof value);
  }
  return value;
}

// Random bit patterns (every exponent alike), then the values where shortest digits go wrong
// most easily: subnormals, powers of two (a narrower gap below than above), whole numbers around
// the last exact one, and the extremes.
template <class T>
std::vector<T> values_to_write(int random_count) {
  // The fixed seed gives the same values on each run, so a reported mismatch can be reproduced.
  std::mt19937_64 rng(19);
  std::vector<T> values;
  for (int i = 0; i < random_count; ++i) values.push_back(from_bits<T>(rng()));
  // Small bit patterns are the smallest positive subnormals: for float, pattern 1 is 2^-149 and
  // pattern 1499 is 1499 times that.
  for (uint64_t b = 1; b < 1500; ++b) values.push_back(from_bits<T>(b));
  const int digits = std::numeric_limits<T>::digits;
  // Covers each power of two the type can hold. For float, min_exponent - digits is -125 - 24 =
  // -149, the smallest subnormal, and the last exponent is 127.
  for (int e = std::numeric_limits<T>::min_exponent - digits;
       e < std::numeric_limits<T>::max_exponent; ++e) {
    values.push_back(std::ldexp(T(1), e));
    values.push_back(std::nextafter(std::ldexp(T(1), e), T(0)));
  }
  // For float this is 2^24 = 16777216 and its neighbours. Above it only even numbers are exact, so
  // adding 1 rounds back to 16777216 and adding 3 gives 16777220.
  for (int d = -3; d <= 3; ++d) values.push_back(std::ldexp(T(1), digits) + T(d));
  for (T v : {T(0.1), T(0.3), T(1) / T(3), T(-0.0), T(0), T(123456789), T(1e30), T(1e-30),
              std::numeric_limits<T>::max(), std::numeric_limits<T>::lowest(),
              std::numeric_limits<T>::min(), std::numeric_limits<T>::denorm_min(),
              std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity(),
              std::numeric_limits<T>::quiet_NaN(), -std::numeric_limits<T>::quiet_NaN()})
    values.push_back(v);
  return values;
}

// Runs both writers over the whole value list and returns the number of differing texts. For float
// with 60000 random values the list holds 60000 + 1499 + 554 + 7 + 16 = 62076 entries.
template <class T>
int count_text_mismatches(int random_count, std::chars_format fmt) {
  int mismatches = 0;
  for (T v : values_to_write<T>(random_count)) {
    const std::string want = native_text(v, fmt), got = compat_text(v, fmt);
    // Comparing text rather than values keeps NaN usable here and tells -0 from 0. All mismatches
    // are counted, but only the first ten are printed, so a broken writer does not flood the log.
    if (want != got && ++mismatches <= 10)
      ADD_FAILURE() << std::hexfloat << static_cast<double>(v) << ": native '" << want
                    << "', compat '" << got << "'";
  }
  return mismatches;
}

TEST(CompatCharconv, WritesTheNativeShortestText) {
  EXPECT_EQ(count_text_mismatches<float>(60000, std::chars_format::fixed), 0);
  EXPECT_EQ(count_text_mismatches<float>(20000, std::chars_format::scientific), 0);
  EXPECT_EQ(count_text_mismatches<double>(20000, std::chars_format::scientific), 0);
}

TEST(CompatCharconv, ATextThatDoesNotFitIsRefused) {
  char buf[4];
  // Only three characters are offered: 12345 and 0.001 need five, while -1.5 needs four and so
  // misses by a single one.
  for (float v : {12345.0f, 0.001f, -1.5f}) {
    SCOPED_TRACE(v);
    const auto native = std::to_chars(buf, buf + 3, v, std::chars_format::fixed);
    const auto compat = compat::shortest_to_chars(buf, buf + 3, v, std::chars_format::fixed);
    EXPECT_EQ(compat.ec, native.ec);
    EXPECT_EQ(compat.ec, std::errc::value_too_large);
  }
  // The unsupported hex format has to give a different error from a lack of room, so callers can
  // tell the two apart.
  EXPECT_EQ(compat::shortest_to_chars(buf, buf + 4, 1.0f, std::chars_format::hex).ec,
            std::errc::invalid_argument);
}

// Reads `text` both ways into a value that starts at 7 (kept on an error) and compares.
template <class T>
void expect_same_reading(const std::string& text, std::chars_format fmt) {
  // Because both start at the same 7, a reader that overwrites its output on an error where the
  // other does not shows up in the value comparison below.
  T native = T(7), compat = T(7);
  const char* first = text.data();
  const char* last = first + text.size();
  const auto n = std::from_chars(first, last, native, fmt);
  const auto c = compat::decimal_from_chars(first, last, compat, fmt);
  SCOPED_TRACE("'" + text + "', format " + std::to_string(static_cast<int>(fmt)) +
               (sizeof(T) == 4 ? ", float" : ", double"));
  EXPECT_EQ(c.ec, n.ec);
  EXPECT_EQ(c.ptr - first, n.ptr - first);
  // NaN payloads may differ, so two NaNs count as equal. Other values are compared byte by byte,
  // which also tells -0 from 0, where == would not.
  if (std::isnan(native))
    EXPECT_TRUE(std::isnan(compat));
  else
    EXPECT_EQ(std::memcmp(&compat, &native, sizeof native), 0) << native << " vs " << compat;
}

TEST(CompatCharconv, ReadsAsTheNativeLibrary) {
  // Besides malformed and partly readable texts, these sit on rounding edges of float.
  // 3.4028235e38 still rounds to the largest float, while 3.40282357e38 is just past the midpoint
  // to 2^128. 1.000000059604644775390625 is exactly 1 + 2^-24, a tie that goes to the even 1. The
  // longer text ending in 00001 is slightly above the tie and must round up, which a detour
  // through double would lose.
  const char* texts[] = {"1",
                         "-1",
                         "+1",
                         " 1",
                         "1.",
                         ".5",
                         ".",
                         "-",
                         "",
                         "-.",
                         "1e",
                         "1e+",
                         "1e5",
                         "1E-5",
                         "1.5e3x",
                         "2.5e+3e4",
                         "inf",
                         "INF",
                         "infinity",
                         "infinit",
                         "-Infinity",
                         "nan",
                         "nan(123)",
                         "nan(",
                         "NaN(abc_1)x",
                         "1e40",
                         "1e-50",
                         "1e-45",
                         "1e-46",
                         "7e-46",
                         "1e-320",
                         "1e-400",
                         "1e400",
                         "0e999",
                         "0.000",
                         "00012.50",
                         "0x1p3",
                         "1.5.3",
                         "e5",
                         "1,5",
                         "123456789012345678901234567890",
                         "3.4028235e38",
                         "3.4028236e38",
                         "3.40282357e38",
                         "1.00000005960464477539062500001",
                         "1.000000059604644775390625"};
  // The format changes how far a text is read: "1e5" as fixed stops after the 1, while "1" as
  // scientific is an error because the exponent is missing.
  for (const char* t : texts)
    for (auto fmt :
         {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
      expect_same_reading<float>(t, fmt);
      expect_same_reading<double>(t, fmt);
    }
  // Numbers as the game writes them, at every precision.
  std::mt19937_64 rng(7);
  // The precision runs from 1 to 17 significant digits; 9 are enough to restore any float and 17
  // any double. Random bits also yield infinities and NaNs, so their printed forms are read back
  // too.
  for (int i = 0; i < 5000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", static_cast<int>(rng() % 17) + 1,
                  static_cast<double>(from_bits<float>(rng())));
    expect_same_reading<float>(text, std::chars_format::general);
    expect_same_reading<double>(text, std::chars_format::general);
  }
}

}  // namespace
}  // namespace sky
