#pragma once
// The contacts that began and ceased between two physics steps.

#include <cstdint>
#include <utility>
#include <vector>

namespace sky {

using ContactPair = std::pair<uint32_t, uint32_t>;

// `before` and `now` are sorted pairs of collider positions in enabling order, numbered alike.
// Appends the pairs only in `before` to `ceased` and those only in `now` to `began`, each in that
// same order. One merge: linear in the pairs.
inline void contact_changes(const std::vector<ContactPair>& before,
                            const std::vector<ContactPair>& now, std::vector<ContactPair>& ceased,
                            std::vector<ContactPair>& began) {
  auto b = before.begin();
  auto n = now.begin();
  while (b != before.end() && n != now.end()) {
    if (*b < *n) {
      ceased.push_back(*b++);
    } else if (*n < *b) {
      began.push_back(*n++);
    } else {
      ++b;
      ++n;
    }
  }
  // One by one, so the lists grow by doubling even when they start empty.
  for (; b != before.end(); ++b) ceased.push_back(*b);
  for (; n != now.end(); ++n) began.push_back(*n);
}

}  // namespace sky
