// Reading a scripted-input file: each line is parsed on its own with the positioned JSON reader,
// then checked against the keys its action takes, the declared input names and the scenes the
// run can load. Pointer presses are followed through the file, so that a drag of a finger that
// is not down is caught here rather than silently ignored by the world.

#include "engine/platform/input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "engine/content/content_file.h"
#include "engine/content/json_source.h"

namespace sky {

namespace {

// The keys each action takes besides "time" and "action", in the order the docs list them.
struct ActionKeys {
  ScriptAction action;
  std::string_view name;
  // Serves to refuse unknown keys and to word the messages. That a key is present is checked by
  // read_action, so a new key has to be added in both places.
  std::vector<std::string> keys;
};

// Built on first use and kept for the whole run, so the iterators and names taken from it stay
// valid.
const std::vector<ActionKeys>& action_table() {
  static const std::vector<ActionKeys> table = {
      {ScriptAction::pointer_down, "pointer_down", {"id", "x", "y"}},
      {ScriptAction::pointer_drag, "pointer_drag", {"id", "x", "y"}},
      {ScriptAction::pointer_up, "pointer_up", {"id", "x", "y"}},
      {ScriptAction::click, "click", {"path"}},
      {ScriptAction::axis, "axis", {"name", "value"}},
      {ScriptAction::button, "button", {"name", "held"}},
      {ScriptAction::advert, "advert", {"outcome"}},
      {ScriptAction::load, "load", {"scene"}},
      {ScriptAction::screen, "screen", {"width", "height"}},
  };
  return table;
}

std::vector<std::string> action_names() {
  std::vector<std::string> names;
  for (const ActionKeys& a : action_table()) names.emplace_back(a.name);
  return names;
}

// Joins the names for a message: x and y give "x, y", and an empty list gives "none", as when the
// settings declare no axis.
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

// %g keeps six significant digits, so 0.5 prints as 0.5 and 1234567 as 1.23457e+06; even the
// longest result fits the buffer.
std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Checks one line's object and fills `step`; every problem goes to `errors`.
class LineReader {
 public:
  LineReader(const std::string& file, int line, std::vector<ContentError>& errors)
      : file_(file), line_(line), errors_(errors) {}

  // The JSON reader sees one line as its whole text, so its line number is replaced by the line's
  // place in the file. Setting failed_ here is what makes read_line refuse the step in the end.
  void error(SourcePos pos, std::string message) {
    pos.line = line_;
    errors_.push_back({file_, pos, std::move(message)});
    failed_ = true;
  }
  bool failed() const { return failed_; }

  // Reports a missing key itself and returns null, so callers just skip the value without a second
  // error. The pointer leads into the object and lives no longer than it does.
  const JsonNode* member(const JsonNode& object, std::string_view key) {
    const JsonMember* m = object.find(key);
    if (!m) error(object.pos, "missing \"" + std::string(key) + "\"");
    return m ? &m->value : nullptr;
  }

  // A finite number; with `as_float`, one that stays finite as the 32-bit real the world keeps
  // it in (1e39 is a double but no float; 1e309 is refused by the JSON reader already).
  std::optional<double> number(const JsonNode& object, std::string_view key,
                               bool as_float = false) {
    const JsonNode* v = member(object, key);
    if (!v) return std::nullopt;
    const std::string name = "\"" + std::string(key) + "\"";
    if (!v->is_number() || !std::isfinite(v->real)) {
      error(v->pos, name + " must be a number, not " + std::string(v->describe()));
      return std::nullopt;
    }
    if (as_float && !std::isfinite(static_cast<float>(v->real))) {
      error(v->pos, name + " must be a number within +-3.4e38 (a 32-bit real), not " +
                        number_text(v->real));
      return std::nullopt;
    }
    return v->real;
  }

  std::optional<std::string> text(const JsonNode& object, std::string_view key) {
    const JsonNode* v = member(object, key);
    if (!v) return std::nullopt;
    if (v->type != JsonNode::Type::text || v->text.empty()) {
      // An empty text gets the message without the "not ..." ending, since its type is right; a
      // value of another type is also described.
      error(v->pos,
            "\"" + std::string(key) + "\" must be a non-empty text" +
                (v->type == JsonNode::Type::text ? "" : ", not " + std::string(v->describe())));
      return std::nullopt;
    }
    return v->text;
  }

 private:
  const std::string& file_;
  int line_;
  std::vector<ContentError>& errors_;
  bool failed_ = false;
};

std::string seconds(double s) {
  return number_text(s) + " s";
}

// Exact match, case included. Serves both for declared input names and for the keys an action
// takes.
bool declared(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The "name" of an axis or button action, which the settings must declare.
void read_input_name(LineReader& r, const JsonNode& o, const std::string& kind,
                     const std::vector<std::string>& names, ScriptStep& step) {
  std::optional<std::string> name = r.text(o, "name");
  if (!name) return;
  step.name = *name;
  // The name is already in the step by now, but the error keeps that step from leaving read_line.
  // The lookup below cannot give null, as text() has just found the key.
  if (!declared(names, *name))
    r.error(o.find("name")->value.pos,
            "no " + kind + " named '" + *name +
                "' is declared in the settings (declared: " + listed(names) + ")");
}

// Reads the action's own keys into `step`.
void read_action(LineReader& r, const JsonNode& o, const ScriptRules& rules, ScriptStep& step) {
  // A wrong value does not end the reading: the remaining keys are still checked, so one run shows
  // every problem these checks find in the line. The step may be left half filled, which is
  // harmless because read_line drops it after any error.
  switch (step.action) {
    case ScriptAction::pointer_down:
    case ScriptAction::pointer_drag:
    case ScriptAction::pointer_up: {
      if (const JsonNode* id = r.member(o, "id")) {
        // The type is tested first, so the integer is read only when there is one. The upper limit
        // keeps the cast to int below exact: 2147483647 passes, 2147483648 does not.
        if (id->type != JsonNode::Type::integer || id->integer < 0 ||
            id->integer > std::numeric_limits<int>::max())
          r.error(id->pos,
                  "\"id\" must be a whole number from 0, not " +
                      (id->is_number() ? number_text(id->real) : std::string(id->describe())));
        else
          step.pointer = static_cast<int>(id->integer);
      }
      // Both are read before either is tested, so a line lacking x and y reports both. Reading
      // them as floats here keeps the casts below finite.
      const std::optional<double> x = r.number(o, "x", true), y = r.number(o, "y", true);
      if (x && y) step.position = {static_cast<float>(*x), static_cast<float>(*y)};
      break;
    }
    case ScriptAction::click:
      // Only an empty path is refused; whether anything lies at that path is not checked here.
      if (auto path = r.text(o, "path")) step.name = *path;
      break;
    case ScriptAction::axis: {
      read_input_name(r, o, "axis", rules.axes, step);
      if (auto value = r.number(o, "value")) {
        // Both ends are allowed: -1 and 1 pass, 1.01 is an error.
        if (*value < -1.0 || *value > 1.0)
          r.error(o.find("value")->value.pos, "\"value\" of an axis lies between -1 and 1");
        step.value = static_cast<float>(*value);
      }
      break;
    }
    case ScriptAction::button: {
      read_input_name(r, o, "button", rules.buttons, step);
      if (const JsonNode* held = r.member(o, "held")) {
        if (held->type != JsonNode::Type::boolean)
          r.error(held->pos, "\"held\" must be true or false");
        step.held = held->boolean;
      }
      break;
    }
    case ScriptAction::advert:
      if (auto outcome = r.text(o, "outcome")) {
        // Takes exactly the names ad_result_name gives, so "Finished" with a capital is refused.
        if (std::optional<AdResult> result = parse_ad_result(*outcome))
          step.outcome = *result;
        else
          r.error(o.find("outcome")->value.pos,
                  "an advert's outcome is finished, skipped or failed, not '" + *outcome + "'");
      }
      break;
    case ScriptAction::load:
      if (const JsonNode* scene = r.member(o, "scene")) {
        // A build index travels as text in the same field as a name: 2 and "2" give the same step.
        // Index 0 is valid.
        if (scene->type == JsonNode::Type::integer && scene->integer >= 0)
          step.name = std::to_string(scene->integer);
        else if (scene->type == JsonNode::Type::text && !scene->text.empty())
          step.name = scene->text;
        else
          r.error(scene->pos, "\"scene\" is a scene name, build index or scene file, not " +
                                  std::string(scene->describe()));
        // The name is still empty when the value had the wrong type, which has been reported
        // already. check_scene may be left unset, and then scenes go unchecked; otherwise it
        // returns what is wrong, or an empty text when the scene will do.
        if (!step.name.empty() && rules.check_scene)
          if (std::string wrong = rules.check_scene(step.name); !wrong.empty())
            r.error(scene->pos, wrong);
      }
      break;
    case ScriptAction::screen:
      for (const char* key : {"width", "height"}) {
        const std::optional<double> v = r.number(o, key);
        // Goes on to the other key, so a missing width does not hide a bad height.
        if (!v) continue;
        if (*v < kScriptScreenMin || *v > kScriptScreenMax)
          r.error(o.find(key)->value.pos, "\"" + std::string(key) + "\" of a screen lies between " +
                                              number_text(kScriptScreenMin) + " and " +
                                              number_text(kScriptScreenMax) + ", not " +
                                              number_text(*v));
        (key[0] == 'w' ? step.size.x : step.size.y) = static_cast<float>(*v);
      }
      break;
  }
}

// Parses and checks one line; nothing when it is wrong.
std::optional<ScriptStep> read_line(std::string_view text, const std::string& file, int line,
                                    const ScriptRules& rules, std::vector<ContentError>& errors) {
  LineReader r(file, line, errors);
  // Collected apart and then passed through the line's own error(), which puts in the right line
  // number and marks the line as failed.
  std::vector<ContentError> parse_errors;
  std::optional<JsonNode> node = parse_json(text, file, parse_errors);
  for (ContentError& e : parse_errors) r.error(e.pos, e.message);
  if (!node) return std::nullopt;
  if (node->type != JsonNode::Type::object) {
    r.error(node->pos, "a line is one JSON object, not " + std::string(node->describe()));
    return std::nullopt;
  }
  ScriptStep step;
  step.line = line;
  if (std::optional<double> time = r.number(*node, "time")) {
    // Not a reason to stop: the action and its keys are still checked.
    if (*time < 0.0) r.error(node->find("time")->value.pos, "\"time\" cannot be negative");
    step.time = *time;
  }
  const std::optional<std::string> name = r.text(*node, "action");
  // Without a known action there is no list of keys to check against, so reading ends here, as it
  // does for an unknown action below.
  if (!name) return std::nullopt;
  const auto& table = action_table();
  auto entry = std::find_if(table.begin(), table.end(),
                            [&](const ActionKeys& a) { return a.name == *name; });
  if (entry == table.end()) {
    r.error(node->find("action")->value.pos, "unknown action '" + *name + "'" +
                                                 did_you_mean(*name, action_names()) + " (one of " +
                                                 listed(action_names()) + ")");
    return std::nullopt;
  }
  step.action = entry->action;
  // A misspelt key usually gives two errors: "hold" on a button is unknown here, and read_action
  // then misses "held".
  for (const JsonMember& m : node->members) {
    if (m.key == "time" || m.key == "action" || declared(entry->keys, m.key)) continue;
    r.error(m.key_pos, "unknown key '" + m.key + "' for the action '" + *name + "'" +
                           did_you_mean(m.key, entry->keys) + " (it takes " + listed(entry->keys) +
                           ")");
  }
  read_action(r, *node, rules, step);
  // Tested only now, after the keys and values have all been looked at.
  if (r.failed()) return std::nullopt;
  return step;
}

}  // namespace

// The view points into the static table or at a literal, so it can be kept. A value the table
// lacks gives "?".
std::string_view script_action_name(ScriptAction action) {
  for (const ActionKeys& a : action_table())
    if (a.action == action) return a.name;
  return "?";
}

std::optional<InputScript> parse_input_script(std::string_view text, const std::string& file,
                                              const ScriptRules& rules,
                                              std::vector<ContentError>& errors) {
  // The caller's list may already hold errors, so only those added from here on refuse this
  // script.
  const size_t errors_before = errors.size();
  InputScript script{file, {}};
  std::set<int> fingers_down;
  double last_time = 0.0;
  int line = 0;
  // The bound includes text.size(), so the text after a final newline is read as one more, blank
  // line: for "a\n", start goes 0, 2, 3. An empty text gives one blank line and so a script
  // without steps.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so that messages carry the line number
    // an editor shows.
    ++line;
    // The carriage return is among the blanks, so empty lines of a file with CRLF endings are
    // skipped too.
    const size_t first = content.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || content.substr(first).starts_with("//")) continue;

    // The line goes in with its indentation, so positions found by the reader still fit the file.
    std::optional<ScriptStep> step = read_line(content, file, line, rules, errors);
    // Reading goes on after a bad line to report later ones as well. A refused line leaves the
    // followed state alone, so a faulty pointer_down also makes the pointer_up of that finger an
    // error.
    if (!step) continue;
    // Equal times are allowed and keep their order in the file. A refused time does not move
    // last_time: after 2, both 1.5 and a following 1.8 go back.
    if (step->time < last_time) {
      errors.push_back({file,
                        {line, 0},
                        "\"time\" goes back: " + seconds(step->time) + " after " +
                            seconds(last_time) + " on an earlier line"});
      continue;
    }
    // Set before the finger checks, so a line refused by those still counts for the order of
    // times.
    last_time = step->time;
    // Worked out for every action, but only the pointer actions below look at it.
    const bool down = fingers_down.count(step->pointer) != 0;
    const std::string finger = "pointer " + std::to_string(step->pointer);
    if (step->action == ScriptAction::pointer_down && down) {
      errors.push_back({file, {line, 0}, finger + " is already down"});
      continue;
    }
    if ((step->action == ScriptAction::pointer_drag || step->action == ScriptAction::pointer_up) &&
        !down) {
      errors.push_back({file, {line, 0}, finger + " is not down"});
      continue;
    }
    // The set changes only once the step has passed the checks, and a drag leaves it as it is. A
    // finger still down at the end of the file is no error.
    if (step->action == ScriptAction::pointer_down) fingers_down.insert(step->pointer);
    if (step->action == ScriptAction::pointer_up) fingers_down.erase(step->pointer);
    script.steps.push_back(std::move(*step));
  }
  // One bad line refuses the whole script, and the steps gathered so far are dropped.
  if (errors.size() != errors_before) return std::nullopt;
  return script;
}

std::optional<InputScript> read_input_script(const std::filesystem::path& file,
                                             const ScriptRules& rules,
                                             std::vector<ContentError>& errors) {
  std::string text;
  // The problem tests true when reading failed. An unreadable file shows the reason in brackets if
  // there is one; other kinds word themselves.
  if (const FileProblem problem = read_content_file(file, text)) {
    std::string message = "cannot read the input file";
    if (problem.kind != FileProblem::Kind::unreadable)
      message += ": " + problem.text("an input file");
    else if (!problem.what.empty())
      message += " (" + problem.what + ")";
    // The position stays empty, as the failure concerns the file and no line in it.
    errors.push_back({file.string(), {}, message});
    return std::nullopt;
  }
  return parse_input_script(text, file.string(), rules, errors);
}

}  // namespace sky
