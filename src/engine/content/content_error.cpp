/*
 * Formats content errors for display and puts a list of them into a fixed order without repeats;
 * did_you_mean supplies the ending of an unknown-name message.
 */
#include "engine/content/content_error.h"

#include <algorithm>
#include <tuple>

#include "engine/core/registry.h"

namespace sky {

std::string ContentError::text() const {
  // A line of 0 hides the column too, whatever it holds.
  if (pos.line <= 0) return file + ": " + message;
  if (pos.column <= 0) return file + ":" + std::to_string(pos.line) + ": " + message;
  return file + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " + message;
}

void sort_and_unique(std::vector<ContentError>& errors) {
  // Sorting and the test for repeats share this key, so equal errors end up side by side, as
  // std::unique needs. Two different messages at one position both stay.
  auto key = [](const ContentError& e) {
    return std::tie(e.file, e.pos.line, e.pos.column, e.message);
  };
  std::stable_sort(errors.begin(), errors.end(),
                   [&](const ContentError& a, const ContentError& b) { return key(a) < key(b); });
  errors.erase(
      std::unique(errors.begin(), errors.end(),
                  [&](const ContentError& a, const ContentError& b) { return key(a) == key(b); }),
      errors.end());
}

std::string join_errors(const std::vector<ContentError>& errors) {
  std::string out;
  for (const ContentError& e : errors) {
    if (!out.empty()) out += '\n';
    out += e.text();
  }
  return out;
}

std::string did_you_mean(std::string_view name, const std::vector<std::string>& candidates) {
  const std::string near = nearest_name(name, candidates);
  return near.empty() ? std::string() : " (did you mean '" + near + "'?)";
}

}  // namespace sky
