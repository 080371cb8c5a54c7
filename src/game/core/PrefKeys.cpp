/*
 * Builds and recognises the names of saved keys and moves typed values between them and the store.
 * saved_key accepts an index only if indexed_key would write the same text, which keeps the two in
 * step. The read and write overloads choose the store call by the key's C++ type.
 */
#include "game/core/PrefKeys.h"

#include <cmath>
#include <system_error>

#include "engine/compat/charconv.h"

namespace skylance {

std::string indexed_key(std::string_view prefix, long long index) {
  return std::string(prefix) + std::to_string(index);
}

const SavedKey* saved_key(std::string_view key) {
  for (const SavedKey& row : saved_keys) {
    if (!key.starts_with(row.word)) continue;
    if (!row.indexed) {
      // "HighScoreBoss" also starts with "HighScore", so a longer key moves on to later rows.
      if (key.size() == row.word.size()) return &row;
      continue;
    }
    // Only the digits indexed_key writes name a key: "Stars3", "Stars-1", never "Stars03".
    const std::string_view digits = key.substr(row.word.size());
    long long index = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // A bare "Stars" has no digits to parse and fails here.
    if (ec == std::errc() && end == digits.data() + digits.size() &&
        indexed_key(row.word, index) == key)
      return &row;
  }
  return nullptr;
}

long long whole_index(double index) {
  // A damaged value (not a number, far out of range) names ship 0 rather than an unrepresentable
  // number.
  if (!std::isfinite(index) || std::fabs(index) > 1e15) return 0;
  // The bound above keeps the result within long long; 1.9999999 gives 2.
  return std::llround(index);
}

int read(const sky::PrefStore& s, const Key<int>& k) {
  return s.get_int(k.name);
}
float read(const sky::PrefStore& s, const Key<float>& k) {
  return s.get_float(k.name);
}
std::string read(const sky::PrefStore& s, const Key<std::string>& k) {
  return s.get_string(k.name);
}
void write(sky::PrefStore& s, const Key<int>& k, int v) {
  s.set_int(k.name, v);
}
void write(sky::PrefStore& s, const Key<float>& k, float v) {
  s.set_float(k.name, v);
}
void write(sky::PrefStore& s, const Key<std::string>& k, std::string_view v) {
  s.set_string(k.name, v);
}
void delete_all(sky::PrefStore& s) {
  s.delete_all();
}

float add_to_balance(sky::PrefStore& s, const Key<float>& balance, float amount) {
  // The sum is not clamped: 30 with an amount of -50 gives -20, so callers decide whether a
  // balance covers a cost.
  const float paid = read(s, balance) + amount;
  if (amount != 0.0f) write(s, balance, paid);
  return paid;
}

}  // namespace skylance
