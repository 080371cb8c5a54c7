#pragma once
// A problem found in a content file, with the place it was found: "file:line:column: message".

#include <string>
#include <string_view>
#include <vector>

namespace sky {

// 1-based line and column (columns count characters, not bytes). Line 0: no position (the file
// as a whole, e.g. it cannot be read); column 0: the line only.
struct SourcePos {
  int line = 0;
  int column = 0;
  bool operator==(const SourcePos&) const = default;
};

struct ContentError {
  std::string file;
  SourcePos pos;
  std::string message;

  // "file:line:column: message", "file:line: message" without a column, or "file: message"
  // without a position.
  std::string text() const;
};

// Sorts by file, then position, and drops repeats (an included file is checked once per scene
// that includes it).
void sort_and_unique(std::vector<ContentError>& errors);

// Every error's text, one per line.
std::string join_errors(const std::vector<ContentError>& errors);

// " (did you mean 'x'?)" with the name closest to `name` among `candidates`, or "" when none is
// close enough to be a likely typo: the tail of an "unknown ..." message.
std::string did_you_mean(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace sky
