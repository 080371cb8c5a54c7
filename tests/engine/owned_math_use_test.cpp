// Everything whose result reaches the simulation takes its trigonometry, exponentials and powers
// from the engine (engine/math/det_math.h), because the C libraries of the native and the web
// builds round them differently. This test reads the engine's, the game's, the runner's and the
// hosts' sources and fails on any call of the C library's or GLM's transcendental functions,
// naming the file, the line and what to call instead. Drawing (src/render, src/desktop) is not
// read: it never feeds the state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The C library's functions (each also with an f and an l suffix) and GLM's functions that call
// them inside.
const std::set<std::string> kLibraryNames = {
    "sin",   "cos",   "tan",   "asin",  "acos", "atan", "atan2", "sinh",   "cosh",
    "tanh",  "asinh", "acosh", "atanh", "exp",  "exp2", "expm1", "log",    "log2",
    "log10", "log1p", "pow",   "hypot", "cbrt", "erf",  "erfc",  "tgamma", "lgamma"};
// Kept apart from the C library's list because these names count only behind glm::, so sky::slerp
// or a plain rotate() passes. They must match exactly, with no f or l suffix.
const std::set<std::string> kGlmNames = {"sin",           "cos",          "tan",
                                         "asin",          "acos",         "atan",
                                         "sinh",          "cosh",         "tanh",
                                         "asinh",         "acosh",        "atanh",
                                         "exp",           "exp2",         "log",
                                         "log2",          "pow",          "angleAxis",
                                         "rotate",        "rotateX",      "rotateY",
                                         "rotateZ",       "eulerAngles",  "roll",
                                         "pitch",         "yaw",          "slerp",
                                         "mix",           "angle",        "axis",
                                         "orientedAngle", "perspective",  "perspectiveFov",
                                         "sphericalRand", "circularRand", "diskRand",
                                         "ballRand",      "gaussRand",    "linearRand",
                                         "squad"};

// Looks the name up as it stands, then with one trailing f or l removed: tanf is found as tan,
// powl as pow. Names that themselves end in f, such as erf, are caught by the first lookup. An
// empty name gets a null character as its last one, since back() needs a non-empty string.
bool is_library_name(const std::string& name) {
  if (kLibraryNames.count(name)) return true;
  const char last = name.empty() ? '\0' : name.back();
  return (last == 'f' || last == 'l') && kLibraryNames.count(name.substr(0, name.size() - 1));
}

// The text with comments, string and character literals blanked (lines kept), so that only code
// is read.
std::string code_only(const std::string& text) {
  // The scan reads the original text and blanks a copy of the same length, so every offset and
  // line break in the result matches the source.
  std::string out = text;
  size_t i = 0;
  // Overwrites the range up to but not including its end, and keeps line breaks. The end may be
  // npos or lie past the text, as happens with an unterminated comment or literal; the loop stops
  // at the last character.
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < out.size(); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < text.size()) {
    if (text.compare(i, 2, "//") == 0) {
      const size_t end = text.find('\n', i);
      blank(i, end);
      i = end == std::string::npos ? text.size() : end;
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? text.size() : end + 2;
      blank(i, stop);
      i = stop;
    } else if (text.compare(i, 2, "R\"") == 0) {
      // The delimiter is what stands between the quote and the bracket: for R"x(...)x" it is x, so
      // the literal ends at )x". Quotes and backslashes inside do not end it, which is why raw
      // strings are tested before ordinary ones.
      const size_t open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      const size_t end = text.find(close, open);
      const size_t stop = end == std::string::npos ? text.size() : end + close.size();
      blank(i, stop);
      i = stop;
    } else if (text[i] == '"' || (text[i] == '\'' && (i == 0 || !std::isxdigit(text[i - 1])))) {
      // A single quote after a hexadecimal digit does not get here: it is taken as a digit
      // separator, as in 1'000, and would otherwise blank real code up to the next quote.
      const char quote = text[i];
      size_t k = i + 1;
      while (k < text.size() && text[k] != quote) k += text[k] == '\\' ? 2 : 1;
      // A backslash skipped two characters in the loop above, so an escaped quote does not end the
      // literal. Here k is at the closing quote, or at or past the end of the text.
      blank(i, k + 1);
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// The cast is needed because isalnum is undefined for negative values, which bytes outside ASCII
// have where char is signed.
bool ident_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// After an opening bracket at `open`: whether the bracketed list holds exactly one argument.
bool one_argument(const std::string& code, size_t open) {
  // All three kinds of bracket share one depth, so commas in nested lists do not count:
  // {glm::vec3(0, 90, 0)} holds one argument.
  int depth = 0;
  bool any = false;
  for (size_t k = open; k < code.size(); ++k) {
    const char c = code[k];
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') {
      // Back at depth 0 the list is closed. An empty list, or one of spaces only, has left the
      // flag false and does not count as one argument.
      if (--depth == 0) return any;
    }
    if (depth == 1 && c == ',') return false;
    if (depth >= 1 && k > open && !std::isspace(static_cast<unsigned char>(c))) any = true;
  }
  return false;
}

// The forbidden calls in one source text: "line: what it calls; what to call instead".
std::vector<std::string> forbidden_calls(const std::string& text) {
  const std::string code = code_only(text);
  std::vector<std::string> found;
  size_t i = 0;
  while (i < code.size()) {
    if (!ident_char(code[i]) || (i > 0 && ident_char(code[i - 1]))) {
      ++i;
      continue;
    }
    // The whole run of identifier characters is taken as one name, so sin_angle is not mistaken
    // for sin. Numbers are read the same way and match nothing.
    size_t end = i;
    while (end < code.size() && ident_char(code[end])) ++end;
    const std::string name = code.substr(i, end - i);
    size_t next = end;
    while (next < code.size() && std::isspace(static_cast<unsigned char>(code[next]))) ++next;
    // What qualifies the name: "std", "glm", "sky", "" for ::name, "." for a member, or none.
    std::string qualifier = "none";
    // Spaces are stepped over on both sides of the name and of the ::, so "std :: cos (a)" reads
    // like std::cos(a).
    size_t back = i;
    while (back > 0 && std::isspace(static_cast<unsigned char>(code[back - 1]))) --back;
    if (back >= 2 && code.compare(back - 2, 2, "::") == 0) {
      size_t q = back - 2;
      while (q > 0 && std::isspace(static_cast<unsigned char>(code[q - 1]))) --q;
      size_t start = q;
      while (start > 0 && ident_char(code[start - 1])) --start;
      // Empty when no identifier stands directly before the ::, as in "= ::pow(a, b)". That
      // differs from "none", where there is no :: at all.
      qualifier = code.substr(start, q - start);
    } else if (back >= 1 &&
               (code[back - 1] == '.' || (back >= 2 && code.compare(back - 2, 2, "->") == 0))) {
      qualifier = ".";
    }
    const bool call = next < code.size() && code[next] == '(';
    // Tells the engine's log() accessor, which takes no arguments, from the C library's log(x).
    const bool empty_call = call && next + 1 < code.size() && code[next + 1] == ')';
    std::string what;
    if (call && (qualifier == "std" || qualifier.empty() || qualifier == "none") &&
        is_library_name(name) && !(name == "log" && empty_call)) {
      // Names qualified by sky, by a class or by a member access match no branch and pass. An
      // unqualified name is reported, because the C headers also declare these functions globally.
      what = (qualifier == "none" ? "" : qualifier + "::") + name + "(: call sky::" + name;
    } else if (qualifier == "glm" && call && kGlmNames.count(name)) {
      what = "glm::" + name +
             "(: use the engine's own (sky::angle_axis_radians, sky::slerp, "
             "sky::euler_degrees, sky::lerp, sky::" +
             name + "...)";
    } else if (qualifier == "glm" && (name == "quat" || name == "dquat") && next < code.size() &&
               (code[next] == '(' || code[next] == '{') && one_argument(code, next)) {
      // Four components pass, as in glm::quat(1, 0, 0, 0). The scan knows no types, so a single
      // argument is reported whatever it is.
      what = "glm::" + name + " from one value (Euler angles): call sky::euler_degrees";
    }
    if (!what.empty()) {
      const auto line = std::count(code.begin(), code.begin() + static_cast<long>(i), '\n') + 1;
      found.push_back(std::to_string(line) + ": " + what);
    }
    i = end;
  }
  return found;
}

TEST(OwnedMathScan, FlagsLibraryCallsAndPassesTheEnginesOwn) {
  struct Case {
    const char* code;
    bool flagged;
  };
  // The passing cases matter as much as the flagged ones: each is a form that a plain text search
  // for the names would report wrongly, or a library call that is allowed, such as fmod and sqrt.
  const Case cases[] = {
      {"float s = std::sin(a);", true},
      {"float s = std :: cos (a);", true},
      {"double p = ::pow(a, b);", true},
      {"float t = tanf(a);", true},
      {"double l = log(x);", true},
      {"double h = std::hypot(x, y);", true},
      {"q = glm::angleAxis(a, axis);", true},
      {"q = glm::slerp(a, b, t);", true},
      {"glm::quat q = glm::quat(euler);", true},
      {"glm::quat q = glm::quat{glm::vec3(0, 90, 0)};", true},
      {"v = glm::eulerAngles(q);", true},
      {"float s = sky::sin(a);", false},
      {"double a = sky::atan2(y, x);", false},
      {"glm::quat q = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);", false},
      {"log().warning(\"x\");", false},
      {"world.log().info(\"std::sin(x)\");", false},
      {"// std::sin(x) is what the C library gives\n", false},
      {"/* glm::angleAxis(a, v) */ int x = 0;", false},
      {"float sin_angle = glm::length(c);", false},
      {"shape.exp(x); shaper->pow(2);", false},
      {"Log& Component::log() const { return w; }", false},
      {"const float d = std::fmod(a, 360.0f) + std::sqrt(b);", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!forbidden_calls(c.code).empty(), c.flagged) << c.code;
  EXPECT_EQ(forbidden_calls("int a;\n\nfloat s = std::sin(a);").front().substr(0, 2), "3:");
}

TEST(OwnedMathUse, NoSimulationSourceCallsTheLibrarysTranscendentals) {
  const fs::path src = fs::path(SKYLANCE_SOURCE_DIR) / "src";
  int files = 0;
  std::ostringstream report;
  for (const char* layer : {"engine", "game", "app", "host"}) {
    for (const auto& entry : fs::recursive_directory_iterator(src / layer)) {
      const fs::path& p = entry.path();
      if (p.extension() != ".cpp" && p.extension() != ".h") continue;
      // The engine's own implementation defines these names.
      const fs::path rel = fs::relative(p, src);
      // Compares the direct parent folder only, so files in folders below engine/math are still
      // read, and so are math.cpp and math.h themselves.
      if (rel.parent_path() == "engine/math" && p.filename() != "math.cpp" &&
          p.filename() != "math.h")
        continue;
      std::ifstream in(p);
      std::stringstream text;
      text << in.rdbuf();
      // Counted after the skips, so the total covers just the files that are scanned.
      ++files;
      for (const std::string& f : forbidden_calls(text.str()))
        report << "src/" << rel.generic_string() << ":" << f << "\n";
    }
  }
  // An empty report would also result from reading no files, so this lower bound keeps the test
  // from passing on an empty or wrong folder.
  EXPECT_GT(files, 200) << "the sources were not found under " << src;
  // Findings from all files are gathered first, so one failure lists every call to change.
  EXPECT_EQ(report.str(), "") << "calls whose results would differ between the native and the "
                                 "web build:\n"
                              << report.str();
}

}  // namespace
