#pragma once
// Checks of the command line's numbers. They read decimal only: the library's own readers would
// take "010" as octal 8 and "0x10" as 16, and a quietly different number gives another run.

#include <CLI/CLI.hpp>
#include <cstdint>

namespace skylance_app {

// A seed: a whole number in decimal digits up to 2^64 - 1. Leading zeros are dropped. A seed past
// the range is refused rather than clamped, which would make many seeds one.
CLI::Validator decimal_seed();

// A count of frames in decimal digits, 0 to `max`.
CLI::Validator decimal_count(int64_t max);

// Seconds in decimal notation, finite, between 0 (or just above it, when zero is not allowed)
// and `max`: not-a-number and infinities would reach the frame count's conversion to an integer.
CLI::Validator decimal_seconds(double max, bool allow_zero = true);

}  // namespace skylance_app
