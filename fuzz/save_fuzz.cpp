// Fuzz target: a text read as the browser keeps a save (and `prefs import` reads a file). Whatever
// the text, reading it either says what is wrong or gives rows; and the text written for those
// rows is ASCII alone and reads back to the same rows, bit for bit, with the same damaged values.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/store/save_text.h"
#include "fuzz/fuzz_check.h"

namespace {

bool same_rows(const sky::SaveRows& a, const sky::SaveRows& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second.index() != j->second.index()) return false;
    if (const float* f = std::get_if<float>(&i->second)) {
      // Bits, not values: -0 and 0 differ, as the store tells them apart.
      if (std::memcmp(f, &std::get<float>(j->second), sizeof *f) != 0) return false;
    } else if (i->second != j->second) {
      return false;
    }
  }
  return true;
}

bool same_kept(const sky::save_text::KeptValues& a, const sky::save_text::KeptValues& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || i->second.kind != j->second.kind ||
        i->second.value != j->second.value)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using sky_fuzz::expect;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<sky::save_text::Decoded> save = sky::save_text::decode(text, error);
  if (!save) {
    expect(!error.empty(), "a text refused without a reason");
    return 0;
  }
  expect(save->named.size() == save->unusable.size(), "a damaged value not named");

  const std::string written = sky::save_text::encode(save->rows, save->unusable);
  for (char c : written) expect(c >= 0x20 && c < 0x7F, "a written text that is not plain ASCII");
  std::optional<sky::save_text::Decoded> again = sky::save_text::decode(written, error);
  expect(again.has_value(), "a written text that does not read back");
  expect(same_rows(save->rows, again->rows), "rows that change when written and read back");
  expect(same_kept(save->unusable, again->unusable), "damaged values lost or changed when written");
  return 0;
}
