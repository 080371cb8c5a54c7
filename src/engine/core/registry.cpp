/*
 * Keeps component factories by name, with a second map from C++ type back to name, and finds the
 * candidate nearest to a misspelt name.
 */
#include "engine/core/registry.h"

#include <algorithm>

namespace sky {

void ComponentRegistry::add(std::string name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> make) {
  // The name is copied here first, because the next line moves it away.
  by_type_.insert_or_assign(type, name);
  by_name_.insert_or_assign(std::move(name), Entry{type, std::move(make)});
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.make();
}

// The view points into the map's own string, so registering the type again can invalidate it.
std::string_view ComponentRegistry::name_of(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? std::string_view{} : std::string_view(it->second);
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : by_name_) out.push_back(name);
  return out;
}

size_t edit_distance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough: diag saves the upper-left value before it is
  // overwritten.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (same ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

std::string nearest_name(std::string_view name, const std::vector<std::string>& candidates) {
  std::string best;
  // A 12-letter name gives 4 + 1 = 5, so distances up to 4 pass; on a tie the earlier candidate
  // stays.
  size_t best_d = std::max<size_t>(2, name.size() / 3) + 1;  // farther is not a typo
  for (const std::string& c : candidates) {
    const size_t d = edit_distance(name, c);
    if (d < best_d) {
      best_d = d;
      best = c;
    }
  }
  return best;
}

}  // namespace sky
