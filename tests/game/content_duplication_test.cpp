// What every scene shares is defined once, in content/templates/, and placed as an instance: no
// run of 20 identical lines (blank and comment lines aside) stands in two scene files. A copied
// ship, panel or cue list would make a change to it an edit in every scene that holds a copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace skylance {
namespace {

constexpr size_t kLongestSharedRun = 19;

struct Line {
  int number;  // 1-based, in the file
  std::string text;
};

std::string_view trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The lines that say something, trimmed: blank lines, `//` lines and `/* */` blocks left out.
std::vector<Line> significant_lines(std::string_view text) {
  std::vector<Line> out;
  bool in_block = false;
  int number = 0;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = trimmed(text.substr(at, end - at));
    ++number;
    at = end + 1;
    if (in_block) {
      in_block = line.find("*/") == std::string_view::npos;
      continue;
    }
    if (line.starts_with("/*")) {
      in_block = line.find("*/", 2) == std::string_view::npos;
      continue;
    }
    if (line.empty() || line.starts_with("//")) continue;
    out.push_back({number, std::string(line)});
  }
  return out;
}

struct NamedText {
  std::string name;
  std::string text;
};

// Where two different files hold the same `length` significant lines in a row: one line per pair
// of files, at the first such run, as "a.json:12 and b.json:40: <first line of the run>".
std::vector<std::string> shared_runs(const std::vector<NamedText>& files, size_t length) {
  struct Place {
    size_t file;
    int line;
  };
  // Each window of lines, with the first place it stands in each file that holds it.
  std::unordered_map<std::string, std::vector<Place>> seen;
  std::vector<std::pair<size_t, size_t>> reported;
  std::vector<std::string> out;
  for (size_t f = 0; f < files.size(); ++f) {
    const std::vector<Line> lines = significant_lines(files[f].text);
    for (size_t i = 0; i + length <= lines.size(); ++i) {
      std::string window;
      for (size_t k = i; k < i + length; ++k) window += lines[k].text + '\n';
      std::vector<Place>& places = seen[window];
      if (!places.empty() && places.back().file == f) continue;
      for (const Place& other : places) {
        const std::pair<size_t, size_t> pair{other.file, f};
        if (std::find(reported.begin(), reported.end(), pair) != reported.end()) continue;
        reported.push_back(pair);
        out.push_back(files[other.file].name + ":" + std::to_string(other.line) + " and " +
                      files[f].name + ":" + std::to_string(lines[i].number) + ": " + lines[i].text);
      }
      places.push_back({f, lines[i].number});
    }
  }
  return out;
}

// A block of `n` numbered lines, as a copied object would stand in two files.
std::string block(int n, const std::string& word = "value") {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += "  \"" + word + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
  return s;
}

TEST(ContentDuplication, FindsRunsSharedByTwoFilesOnly) {
  struct Case {
    const char* what;
    std::vector<NamedText> files;
    size_t runs;
  };
  const std::vector<Case> cases = {
      {"20 shared lines", {{"a", "{\n" + block(20) + "}"}, {"b", "[\n" + block(20) + "]"}}, 1},
      {"19 shared lines", {{"a", "{\n" + block(19) + "}"}, {"b", "[\n" + block(19) + "]"}}, 0},
      {"indented differently", {{"a", block(20)}, {"b", "    " + block(20)}}, 1},
      {"comments and blank lines between",
       {{"a", block(10) + "\n  // one\n/* two\n three */\n" + block(10, "more")},
        {"b", block(10) + block(10, "more")}},
       1},
      {"repeated within one file", {{"a", block(20) + block(20)}, {"b", "{}"}}, 0},
      {"one report per pair of files", {{"a", block(40)}, {"b", block(40)}, {"c", block(25)}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shared_runs(c.files, kLongestSharedRun + 1).size(), c.runs);
  }
  const std::vector<std::string> found =
      shared_runs({{"a.json", "{\n" + block(20)}, {"b.json", "\n\n[\n" + block(20)}}, 20);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "a.json:2 and b.json:4: \"value0\": 0,");
}

TEST(ContentDuplication, NoTwoSceneFilesShareARunOfTwentyLines) {
  std::vector<NamedText> scenes;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(SKYLANCE_CONTENT_DIR) / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::stringstream text;
    text << std::ifstream(entry.path()).rdbuf();
    scenes.push_back({"scenes/" + entry.path().filename().string(), text.str()});
  }
  std::sort(scenes.begin(), scenes.end(),
            [](const NamedText& a, const NamedText& b) { return a.name < b.name; });
  ASSERT_GE(scenes.size(), 8u);
  std::string shared;
  for (const std::string& run : shared_runs(scenes, kLongestSharedRun + 1)) shared += run + "\n";
  EXPECT_EQ(shared, "") << "move what these scenes share into content/templates/ and place it "
                           "as an instance";
}

}  // namespace
}  // namespace skylance
