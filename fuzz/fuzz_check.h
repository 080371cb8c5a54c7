#pragma once
// What a fuzz target asserts beyond "no crash, no sanitizer report": a broken promise of the
// reader under test aborts, so libFuzzer keeps the input that broke it as a crash.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace sky_fuzz {

inline void expect(bool ok, std::string_view what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace sky_fuzz
