// Settings file: parsing with exact positions for errors, per-key validation, the environment
// override.
//
// Index: key lines (where each key sits in the text); the reader (typed reads with errors);
// sections; parse, load, environment.

#include "engine/platform/settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/content/content_error.h"
#include "engine/log/log.h"

namespace sky {

namespace {

using json = nlohmann::json;

// --- key lines -----------------------------------------------------------------------------------

// Line of every key and array element in already valid JSON text (comments allowed), by path:
// "adverts.length", "display.resolutions[1].width". The parser keeps no positions, so a small
// scanner finds them for the error messages.
class KeyLines {
 public:
  explicit KeyLines(std::string_view text) { scan(text); }

  int line_of(const std::string& path) const {
    auto it = lines_.find(path);
    return it == lines_.end() ? 0 : it->second;
  }

 private:
  struct Frame {
    bool array;
    std::string path;
    int index = 0;
    std::string key;  // objects: the key whose value comes next
  };

  void scan(std::string_view t) {
    std::vector<Frame> stack;
    int line = 1;
    size_t i = 0;
    auto skip_space = [&] {
      while (i < t.size()) {
        if (t[i] == '\n') {
          ++line;
          ++i;
        } else if (std::isspace(static_cast<unsigned char>(t[i]))) {
          ++i;
        } else if (t.compare(i, 2, "//") == 0) {
          while (i < t.size() && t[i] != '\n') ++i;
        } else if (t.compare(i, 2, "/*") == 0) {
          i += 2;
          while (i < t.size() && t.compare(i, 2, "*/") != 0) line += t[i++] == '\n';
          i += 2;
        } else {
          break;
        }
      }
    };
    // The path of a value starting now, in the innermost container.
    auto value_path = [&]() -> std::string {
      if (stack.empty()) return "";
      Frame& f = stack.back();
      std::string p = f.array ? f.path + "[" + std::to_string(f.index++) + "]"
                              : (f.path.empty() ? f.key : f.path + "." + f.key);
      lines_.emplace(p, line);
      return p;
    };
    while (true) {
      skip_space();
      if (i >= t.size()) break;
      const char c = t[i];
      if (c == '{' || c == '[') {
        stack.push_back({c == '[', value_path(), 0, ""});
        ++i;
      } else if (c == '}' || c == ']') {
        if (!stack.empty()) stack.pop_back();
        ++i;
      } else if (c == ',' || c == ':') {
        ++i;
      } else if (c == '"') {
        const int start_line = line;
        std::string s;
        for (++i; i < t.size() && t[i] != '"'; ++i) {
          if (t[i] == '\\' && i + 1 < t.size()) ++i;
          s += t[i];
        }
        ++i;
        const size_t after = i;
        skip_space();
        if (i < t.size() && t[i] == ':' && !stack.empty() && !stack.back().array) {
          stack.back().key = s;
          lines_.emplace(stack.back().path.empty() ? s : stack.back().path + "." + s, start_line);
        } else {
          i = after;
          value_path();
        }
      } else {
        value_path();
        while (i < t.size() && !std::isspace(static_cast<unsigned char>(t[i])) && t[i] != ',' &&
               t[i] != '}' && t[i] != ']')
          ++i;
      }
    }
  }

  std::unordered_map<std::string, int> lines_;
};

// --- the reader ----------------------------------------------------------------------------------

class Reader {
 public:
  Reader(std::string_view file, const KeyLines& lines, std::vector<std::string>& errors)
      : file_(file), lines_(lines), errors_(errors) {}

  void error(const std::string& path, const std::string& what) {
    std::string where(file_);
    if (int line = lines_.line_of(path)) where += ":" + std::to_string(line);
    errors_.push_back(where + ": " + path + ": " + what);
  }

  // Reports every key of `obj` not in `known`, with the nearest known name.
  bool object(const json& obj, const std::string& path, const std::vector<std::string>& known) {
    if (!obj.is_object()) {
      error(path, "expected an object; keeping the defaults");
      return false;
    }
    for (const auto& [key, value] : obj.items()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      error(join(path, key), "unknown key" + did_you_mean(key, known));
    }
    return true;
  }

  void real(const json& obj, const std::string& path, const char* key, float& out,
            float min = -std::numeric_limits<float>::infinity()) {
    const json* v = find(obj, key);
    if (!v) return;
    if (!v->is_number() || !fits_float(*v)) return bad(join(path, key), "a number", fmt(out));
    const float f = v->get<float>();
    if (f < min) return bad(join(path, key), "a number of " + fmt(min) + " or more", fmt(out));
    out = f;
  }
  void integer(const json& obj, const std::string& path, const char* key, int& out,
               int min = std::numeric_limits<int>::min()) {
    const json* v = find(obj, key);
    if (!v) return;
    if (!v->is_number_integer()) return bad(join(path, key), "a whole number", std::to_string(out));
    const auto n = v->get<int64_t>();
    if (n < min || n > std::numeric_limits<int>::max())
      return bad(join(path, key), "a whole number of " + std::to_string(min) + " or more",
                 std::to_string(out));
    out = static_cast<int>(n);
  }
  void boolean(const json& obj, const std::string& path, const char* key, bool& out) {
    const json* v = find(obj, key);
    if (!v) return;
    if (!v->is_boolean()) return bad(join(path, key), "true or false", out ? "true" : "false");
    out = v->get<bool>();
  }
  void text(const json& obj, const std::string& path, const char* key, std::string& out) {
    const json* v = find(obj, key);
    if (!v) return;
    if (!v->is_string()) return bad(join(path, key), "a text", "\"" + out + "\"");
    out = v->get<std::string>();
  }
  void texts(const json& obj, const std::string& path, const char* key,
             std::vector<std::string>& out) {
    const json* v = find(obj, key);
    if (!v) return;
    const std::string p = join(path, key);
    if (!v->is_array() || v->empty())
      return bad(p, "a list of one text or more", "the default list");
    std::vector<std::string> list;
    for (const json& e : *v) {
      if (!e.is_string())
        return bad(p + "[" + std::to_string(list.size()) + "]", "a text", "the default list");
      list.push_back(e.get<std::string>());
    }
    out = std::move(list);
  }
  // {"name": number, ...}
  void named_reals(const json& obj, const std::string& path, const char* key,
                   std::map<std::string, float, std::less<>>& out, float min) {
    const json* v = find(obj, key);
    if (!v) return;
    const std::string p = join(path, key);
    if (!v->is_object()) return bad(p, "an object of names and numbers", "the defaults");
    std::map<std::string, float, std::less<>> map;
    for (const auto& [name, value] : v->items()) {
      if (!value.is_number() || !fits_float(value) || value.get<float>() < min) {
        error(join(p, name), "expected a number of " + fmt(min) + " or more; entry ignored");
        continue;
      }
      map[name] = value.get<float>();
    }
    out = std::move(map);
  }

  static std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

 private:
  // Beyond a 32-bit real's largest magnitude a number would arrive as an infinity.
  static bool fits_float(const json& v) {
    return std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
  }
  static const json* find(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  void bad(const std::string& path, const std::string& expected, const std::string& kept) {
    error(path, "expected " + expected + "; keeping " + kept);
  }
  static std::string fmt(float f) {
    std::ostringstream s;
    s << f;
    return s.str();
  }

  std::string_view file_;
  const KeyLines& lines_;
  std::vector<std::string>& errors_;
};

// --- sections
// --------------------------------------------------------------------------------------

void read_adverts(Reader& r, const json& j, AdSettings& a) {
  const std::string p = "adverts";
  if (!r.object(j, p, {"game_id", "test_mode", "ready_delay", "length", "outcome"})) return;
  r.text(j, p, "game_id", a.game_id);
  r.boolean(j, p, "test_mode", a.test_mode);
  r.real(j, p, "ready_delay", a.ready_delay);
  r.real(j, p, "length", a.length, 0.0f);
  std::string outcome(ad_result_name(a.outcome));
  r.text(j, p, "outcome", outcome);
  if (auto o = parse_ad_result(outcome)) {
    a.outcome = *o;
  } else {
    r.error(p + ".outcome", "expected \"failed\", \"skipped\" or \"finished\", not \"" + outcome +
                                "\"; keeping \"" + std::string(ad_result_name(a.outcome)) + "\"");
  }
}

void read_audio(Reader& r, const json& j, AudioSettings& a) {
  const std::string p = "audio";
  if (!r.object(j, p, {"default_clip_length", "clips", "mixer"})) return;
  r.real(j, p, "default_clip_length", a.default_clip_length, 0.0f);
  r.named_reals(j, p, "clips", a.clips, 0.0f);
  r.named_reals(j, p, "mixer", a.mixer, -std::numeric_limits<float>::infinity());
}

bool read_resolution(Reader& r, const json& j, const std::string& p, Resolution& out) {
  if (!r.object(j, p, {"width", "height", "full_screen", "refresh_rate"})) return false;
  Resolution res = out;
  r.integer(j, p, "width", res.width, 1);
  r.integer(j, p, "height", res.height, 1);
  r.boolean(j, p, "full_screen", res.full_screen);
  r.integer(j, p, "refresh_rate", res.refresh_rate, 0);
  out = res;
  return true;
}

void read_display(Reader& r, const json& j, DisplaySettings& d) {
  const std::string p = "display";
  if (!r.object(
          j, p,
          {"resolutions", "resolution", "quality_levels", "quality_level", "target_frame_rate"}))
    return;
  if (auto it = j.find("resolutions"); it != j.end()) {
    if (!it->is_array() || it->empty()) {
      r.error(p + ".resolutions",
              "expected a list of one resolution or more; keeping the defaults");
    } else {
      std::vector<Resolution> list;
      for (size_t i = 0; i < it->size(); ++i) {
        Resolution res{};
        if (read_resolution(r, (*it)[i], p + ".resolutions[" + std::to_string(i) + "]", res))
          list.push_back(res);
      }
      if (!list.empty()) d.resolutions = std::move(list);
    }
  }
  if (auto it = j.find("resolution"); it != j.end())
    read_resolution(r, *it, p + ".resolution", d.resolution);
  r.texts(j, p, "quality_levels", d.quality_levels);
  r.integer(j, p, "quality_level", d.quality_level, 0);
  if (d.quality_level >= static_cast<int>(d.quality_levels.size())) {
    r.error(p + ".quality_level", "is past the last quality level; using the last");
    d.quality_level = static_cast<int>(d.quality_levels.size()) - 1;
  }
  r.integer(j, p, "target_frame_rate", d.target_frame_rate, -1);
}

void read_input(Reader& r, const json& j, InputSettings& in) {
  const std::string p = "input";
  if (!r.object(j, p, {"axes", "buttons"})) return;
  r.texts(j, p, "axes", in.axes);
  r.texts(j, p, "buttons", in.buttons);
}

std::string syntax_error(std::string_view text, std::string_view file, const json::parse_error& e) {
  // e.byte counts the characters read, the offending one included.
  const size_t at = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
  int line = 1;
  size_t line_start = 0;
  for (size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  std::string what = e.what();
  // Drop the library's own prefix and position, keep its description.
  if (size_t pe = what.find("parse error"); pe != std::string::npos)
    if (size_t colon = what.find(": ", pe); colon != std::string::npos)
      what = what.substr(colon + 2);
  return std::string(file) + ":" + std::to_string(line) + ":" +
         std::to_string(at - line_start + 1) + ": " + what + "; using the default settings";
}

}  // namespace

// --- parse, load, environment
// ------------------------------------------------------------------------

Settings parse_settings(std::string_view text, std::string_view file_name,
                        std::vector<std::string>& errors) {
  Settings s;
  json root;
  try {
    root = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    errors.push_back(syntax_error(text, file_name, e));
    return s;
  } catch (const json::out_of_range& e) {
    // A number too large for any real ("1e400"): as broken as a syntax error.
    std::string what = e.what();
    if (size_t tag = what.find("] "); tag != std::string::npos) what = what.substr(tag + 2);
    errors.push_back(std::string(file_name) + ": " + what + "; using the default settings");
    return s;
  }
  const KeyLines lines(text);
  Reader r(file_name, lines, errors);
  if (!root.is_object()) {
    errors.push_back(std::string(file_name) +
                     ":1: expected an object at the top; using the default settings");
    return s;
  }
  r.object(root, "", {"adverts", "audio", "display", "input"});
  if (auto it = root.find("adverts"); it != root.end()) read_adverts(r, *it, s.adverts);
  if (auto it = root.find("audio"); it != root.end()) read_audio(r, *it, s.audio);
  if (auto it = root.find("display"); it != root.end()) read_display(r, *it, s.display);
  if (auto it = root.find("input"); it != root.end()) read_input(r, *it, s.input);
  return s;
}

Settings load_settings(const std::string& path, Log& log) {
  Settings s;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.error(path + ": cannot open the settings file; using the default settings");
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    s = parse_settings(text.str(), path, errors);
    for (const std::string& e : errors) log.error(e);
  }
  apply_environment(s);
  return s;
}

void apply_environment(Settings& settings) {
  if (const char* id = std::getenv("SKYLANCE_AD_GAME_ID"); id && *id) settings.adverts.game_id = id;
}

}  // namespace sky
