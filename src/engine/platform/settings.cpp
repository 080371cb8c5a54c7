// Settings file: read with the positioned content reader, validated key by key, then the
// environment override.
//
// Index: the reader (typed reads with errors); sections; parse, load, environment.

#include "engine/platform/settings.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/content/json_source.h"
#include "engine/log/log.h"

namespace sky {

namespace {

// --- the reader ----------------------------------------------------------------------------------

// Typed reads of one object's keys. An unknown key is reported where the key stands, a wrong
// value where the value starts; either way the setting keeps what it had.
class Reader {
 public:
  // Keeps references only, so the file name and the error list must outlive the reader.
  Reader(const std::string& file, std::vector<ContentError>& errors)
      : file_(file), errors_(errors) {}

  void error(SourcePos pos, const std::string& path, const std::string& what) {
    errors_.push_back({file_, pos, path + ": " + what});
  }

  // Reports every key of `obj` not in `known`, with the nearest known name.
  bool object(const JsonNode& obj, const std::string& path, const std::vector<std::string>& known) {
    // False tells the caller to read no key of this node, so its settings all stay as they were.
    if (obj.type != JsonNode::Type::object) {
      error(obj.pos, path, "expected an object; keeping the defaults");
      return false;
    }
    for (const JsonMember& m : obj.members) {
      // Unknown keys are reported but do not stop the section: the known ones beside them are
      // still read.
      if (std::find(known.begin(), known.end(), m.key) != known.end()) continue;
      error(m.key_pos, join(path, m.key), "unknown key" + did_you_mean(m.key, known));
    }
    return true;
  }

  void real(const JsonNode& obj, const std::string& path, const char* key, float& out,
            float min = -std::numeric_limits<float>::infinity()) {
    const JsonNode* v = find(obj, key);
    // An absent key is not an error: the value in `out` stays, silently.
    if (!v) return;
    // Beyond a 32-bit real's largest magnitude a number would arrive as an infinity.
    if (!v->fits_float()) return bad(*v, join(path, key), "a number", fmt(out));
    const auto f = static_cast<float>(v->real);
    // min is inclusive: a length of 0 passes where min is 0, while -0.5 is reported and the old
    // value kept.
    if (f < min) return bad(*v, join(path, key), "a number of " + fmt(min) + " or more", fmt(out));
    out = f;
  }
  void integer(const JsonNode& obj, const std::string& path, const char* key, int& out,
               int min = std::numeric_limits<int>::min()) {
    const JsonNode* v = find(obj, key);
    if (!v) return;
    if (v->type != JsonNode::Type::integer)
      return bad(*v, join(path, key), "a whole number", std::to_string(out));
    // Checked against both ends before the cast, because a number such as 3000000000 does not fit
    // a 32-bit int.
    if (v->integer < min || v->integer > std::numeric_limits<int>::max())
      return bad(*v, join(path, key), "a whole number of " + std::to_string(min) + " or more",
                 std::to_string(out));
    out = static_cast<int>(v->integer);
  }
  void boolean(const JsonNode& obj, const std::string& path, const char* key, bool& out) {
    const JsonNode* v = find(obj, key);
    if (!v) return;
    if (v->type != JsonNode::Type::boolean)
      return bad(*v, join(path, key), "true or false", out ? "true" : "false");
    out = v->boolean;
  }
  void text(const JsonNode& obj, const std::string& path, const char* key, std::string& out) {
    const JsonNode* v = find(obj, key);
    if (!v) return;
    // A number or a bare true is not turned into a text; the error quotes the text that is kept.
    if (v->type != JsonNode::Type::text)
      return bad(*v, join(path, key), "a text", "\"" + out + "\"");
    out = v->text;
  }
  void texts(const JsonNode& obj, const std::string& path, const char* key,
             std::vector<std::string>& out) {
    const JsonNode* v = find(obj, key);
    if (!v) return;
    const std::string p = join(path, key);
    // An empty list is turned down as well, which read_display() relies on: its last level is the
    // list's size minus one.
    if (v->type != JsonNode::Type::array || v->items.empty())
      return bad(*v, p, "a list of one text or more", "the default list");
    // Collected apart from `out`, so one bad element leaves the whole old list in place instead of
    // half a new one.
    std::vector<std::string> list;
    for (const JsonNode& e : v->items) {
      // list.size() is the element's index, since every element before it was added: in ["A", 5]
      // the error names [1].
      if (e.type != JsonNode::Type::text)
        return bad(e, p + "[" + std::to_string(list.size()) + "]", "a text", "the default list");
      list.push_back(e.text);
    }
    out = std::move(list);
  }
  // {"name": number, ...}
  void named_reals(const JsonNode& obj, const std::string& path, const char* key,
                   std::map<std::string, float, std::less<>>& out, float min) {
    const JsonNode* v = find(obj, key);
    if (!v) return;
    const std::string p = join(path, key);
    if (v->type != JsonNode::Type::object)
      return bad(*v, p, "an object of names and numbers", "the defaults");
    // Replaces the defaults rather than adding to them: a mixer of {"music": 0} leaves no
    // "volume". An empty object gives an empty map.
    std::map<std::string, float, std::less<>> map;
    for (const JsonMember& m : v->members) {
      // One bad entry costs only itself, unlike in texts(): {"A": 2, "B": "x"} gives A = 2 and an
      // error at B's value.
      if (!m.value.fits_float() || static_cast<float>(m.value.real) < min) {
        error(m.value.pos, join(p, m.key),
              "expected a number of " + fmt(min) + " or more; entry ignored");
        continue;
      }
      map[m.key] = static_cast<float>(m.value.real);
    }
    out = std::move(map);
  }

  static std::string join(const std::string& path, const std::string& key) {
    // Top-level keys have an empty path and get no leading dot: "audio", then "audio.clips".
    return path.empty() ? key : path + "." + key;
  }
  static const JsonNode* find(const JsonNode& obj, const char* key) {
    const JsonMember* m = obj.find(key);
    return m ? &m->value : nullptr;
  }

 private:
  void bad(const JsonNode& v, const std::string& path, const std::string& expected,
           const std::string& kept) {
    // Reports only; the typed reads return through it before they write to `out`, which is how the
    // old value is kept.
    error(v.pos, path, "expected " + expected + "; keeping " + kept);
  }
  static std::string fmt(float f) {
    // Stream output drops trailing zeros: 0.5 reads as "0.5", where std::to_string gives
    // "0.500000".
    std::ostringstream s;
    s << f;
    return s.str();
  }

  const std::string& file_;
  std::vector<ContentError>& errors_;
};

// --- sections ------------------------------------------------------------------------------------

void read_adverts(Reader& r, const JsonNode& j, AdSettings& a) {
  const std::string p = "adverts";
  if (!r.object(j, p, {"game_id", "test_mode", "ready_delay", "length", "outcome"})) return;
  r.text(j, p, "game_id", a.game_id);
  r.boolean(j, p, "test_mode", a.test_mode);
  // No minimum here, since a negative delay is a valid setting that means never ready.
  r.real(j, p, "ready_delay", a.ready_delay);
  r.real(j, p, "length", a.length, 0.0f);
  // Starts as the name of the present outcome, so an absent key or a value that is no text parses
  // back to it and adds no second error.
  std::string outcome(ad_result_name(a.outcome));
  r.text(j, p, "outcome", outcome);
  if (auto o = parse_ad_result(outcome)) {
    a.outcome = *o;
  } else {
    // Only a text read from the file can fail to parse, so the key is there.
    r.error(Reader::find(j, "outcome")->pos, p + ".outcome",
            "expected \"failed\", \"skipped\" or \"finished\", not \"" + outcome +
                "\"; keeping \"" + std::string(ad_result_name(a.outcome)) + "\"");
  }
}

void read_audio(Reader& r, const JsonNode& j, AudioSettings& a) {
  const std::string p = "audio";
  if (!r.object(j, p, {"default_clip_length", "clips", "mixer"})) return;
  r.real(j, p, "default_clip_length", a.default_clip_length, 0.0f);
  r.named_reals(j, p, "clips", a.clips, 0.0f);
  // Mixer values may be negative, so the bound is minus infinity; a clip length may not go below
  // 0.
  r.named_reals(j, p, "mixer", a.mixer, -std::numeric_limits<float>::infinity());
}

// Keys left out or wrong keep what `out` had, and false comes back only when the node is no
// object. From the plain defaults, {"width": 0, "height": 720} gives one error and 1920x720.
bool read_resolution(Reader& r, const JsonNode& j, const std::string& p, Resolution& out) {
  if (!r.object(j, p, {"width", "height", "full_screen", "refresh_rate"})) return false;
  Resolution res = out;
  r.integer(j, p, "width", res.width, 1);
  r.integer(j, p, "height", res.height, 1);
  r.boolean(j, p, "full_screen", res.full_screen);
  r.integer(j, p, "refresh_rate", res.refresh_rate, 0);
  out = res;
  return true;
}

void read_display(Reader& r, const JsonNode& j, DisplaySettings& d) {
  const std::string p = "display";
  if (!r.object(
          j, p,
          {"resolutions", "resolution", "quality_levels", "quality_level", "target_frame_rate"}))
    return;
  if (const JsonNode* list = Reader::find(j, "resolutions")) {
    if (list->type != JsonNode::Type::array || list->items.empty()) {
      r.error(list->pos, p + ".resolutions",
              "expected a list of one resolution or more; keeping the defaults");
    } else {
      std::vector<Resolution> read;
      for (size_t i = 0; i < list->items.size(); ++i) {
        // Each entry starts from the plain Resolution defaults, not from the entry before it or
        // the default list.
        Resolution res{};
        if (read_resolution(r, list->items[i], p + ".resolutions[" + std::to_string(i) + "]", res))
          read.push_back(res);
      }
      // If no entry was an object, the default list stays, so an empty list is never stored.
      if (!read.empty()) d.resolutions = std::move(read);
    }
  }
  if (const JsonNode* res = Reader::find(j, "resolution"))
    read_resolution(r, *res, p + ".resolution", d.resolution);
  r.texts(j, p, "quality_levels", d.quality_levels);
  r.integer(j, p, "quality_level", d.quality_level, 0);
  // Both keys must have been read by now. With quality_levels ["Low", "High"] and no
  // quality_level, the default 3 is past the end, so the error points at the list and the level
  // becomes 1.
  if (d.quality_level >= static_cast<int>(d.quality_levels.size())) {
    // Shown at the level, or at the shorter list when the level is the default one.
    const JsonNode* at = Reader::find(j, "quality_level");
    if (!at) at = Reader::find(j, "quality_levels");
    r.error(at ? at->pos : j.pos, p + ".quality_level",
            "is past the last quality level; using the last");
    d.quality_level = static_cast<int>(d.quality_levels.size()) - 1;
  }
  // The minimum lets -1, the platform default, through; -2 is reported.
  r.integer(j, p, "target_frame_rate", d.target_frame_rate, -1);
}

void read_input(Reader& r, const JsonNode& j, InputSettings& in) {
  const std::string p = "input";
  if (!r.object(j, p, {"axes", "buttons"})) return;
  r.texts(j, p, "axes", in.axes);
  r.texts(j, p, "buttons", in.buttons);
}

}  // namespace

// --- parse, load, environment --------------------------------------------------------------------

Settings parse_settings(std::string_view text, const std::string& file_name,
                        std::vector<ContentError>& errors) {
  Settings s;
  const std::optional<JsonNode> root = parse_json(text, file_name, errors);
  if (!root) {
    // The reader stops at the first syntax error and reports it last.
    errors.back().message += "; using the default settings";
    return s;
  }
  if (root->type != JsonNode::Type::object) {
    errors.push_back(
        {file_name, root->pos, "expected an object at the top; using the default settings"});
    return s;
  }
  Reader r(file_name, errors);
  r.object(*root, "", {"adverts", "audio", "display", "input"});
  // An absent section is skipped, and a bad value in one does not keep the others from being read.
  if (const JsonNode* j = Reader::find(*root, "adverts")) read_adverts(r, *j, s.adverts);
  if (const JsonNode* j = Reader::find(*root, "audio")) read_audio(r, *j, s.audio);
  if (const JsonNode* j = Reader::find(*root, "display")) read_display(r, *j, s.display);
  if (const JsonNode* j = Reader::find(*root, "input")) read_input(r, *j, s.input);
  return s;
}

Settings load_settings(const std::string& path, Log& log) {
  Settings s;
  std::string text;
  if (!read_text_file(path, text)) {
    log.error(path + ": cannot open the settings file; using the default settings");
  } else {
    std::vector<ContentError> errors;
    s = parse_settings(text, path, errors);
    for (const ContentError& e : errors) log.error(e.text());
  }
  // Comes last so that the environment wins over the file, and runs also when the file could not
  // be read.
  apply_environment(s);
  return s;
}

void apply_environment(Settings& settings) {
  if (const char* id = std::getenv("SKYLANCE_AD_GAME_ID"); id && *id) settings.adverts.game_id = id;
}

}  // namespace sky
