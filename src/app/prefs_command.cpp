#include "app/prefs_command.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "app/json_text.h"
#include "engine/compat/charconv.h"
#include "engine/log/log.h"
#include "engine/store/pref_store.h"
#include "engine/ui/number_text.h"
#include "game/core/PrefKeys.h"

namespace skylance_app {

namespace {

using Value = sky::PrefStore::StoredValue;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadValue = 2;

// The tool's names of the store's types, in the index order of Value and of KeyType.
constexpr const char* type_names[] = {"int", "float", "text"};
static_assert(static_cast<int>(skylance::KeyType::integer) == 0 &&
              static_cast<int>(skylance::KeyType::real) == 1 &&
              static_cast<int>(skylance::KeyType::text) == 2);

const char* type_name(const Value& v) {
  return type_names[v.index()];
}

std::string quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// A whole number in decimal digits, with an optional minus, in the 32-bit range.
std::optional<int32_t> parse_int(const std::string& text) {
  int32_t value = 0;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, value);
  // from_chars stops at the first character it cannot use, so the end must be reached: "12x" reads
  // 12 and is refused. "2147483648" is refused through the error code, and a leading plus or blank
  // does not parse.
  if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
  return value;
}

// A finite decimal number a 32-bit real holds: no NaN, no infinity, no hexadecimal.
std::optional<float> parse_float(const std::string& text) {
  // from_chars itself would accept "inf" and "nan"; the character filter keeps them out.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos)
    return std::nullopt;
  float value = 0.0f;
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
  // "1e" passes the filter but parsing stops after the 1, so it fails the end test; "1e39" fails
  // as out of range.
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Texts come back bare, as get prints them; dump adds its own quotes.
std::string text_of(const Value& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return sky::shortest_text(*f);
  return std::get<std::string>(v);
}

nlohmann::json json_of(const Value& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v))
    return std::isfinite(*f) ? nlohmann::json(std::stod(sky::shortest_text(*f))) : nullptr;
  return utf8_or_escaped(std::get<std::string>(v));
}

void dump(const sky::PrefStore& store, bool json, std::ostream& out) {
  if (json) {
    nlohmann::json j = nlohmann::json::object();
    for (const std::string& key : store.keys()) {
      const Value v = *store.find(key);
      j[utf8_or_escaped(key)] = {{"type", type_name(v)}, {"value", json_of(v)}};
    }
    // Every text went through utf8_or_escaped; replacing stays as a guard against an abort.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return;
  }
  for (const std::string& key : store.keys()) {
    const Value v = *store.find(key);
    const bool text = std::holds_alternative<std::string>(v);
    out << utf8_or_escaped(key) << " " << type_name(v) << " "
        << (text ? quoted_text(std::get<std::string>(v)) : text_of(v)) << "\n";
  }
}

// Checks the value of a set before the save file is opened, so that a typo changes nothing.
std::optional<Value> value_to_set(const PrefsOptions& o, std::ostream& err) {
  if (o.type == "text") return Value(o.value);
  if (o.type == "int") {
    if (std::optional<int32_t> i = parse_int(o.value)) return Value(*i);
    err << "skylance prefs: set: '" << o.value
        << "' is not an int (a whole number from -2147483648 to 2147483647)\n";
    return std::nullopt;
  }
  // Whatever is neither "text" nor "int" is read as a float, so the caller must limit the type to
  // the three names.
  if (std::optional<float> f = parse_float(o.value)) return Value(*f);
  err << "skylance prefs: set: '" << o.value
      << "' is not a float (a finite decimal number such as 12.5, within the 32-bit range)\n";
  return std::nullopt;
}

// A key the game saves is read with its one type: written with another, the game would read it
// as absent. False (and why in `err`) for such a write without --force.
bool type_fits_key(const PrefsOptions& o, const Value& value, std::ostream& err) {
  static constexpr const char* with_article[] = {"an int", "a float", "a text"};
  const skylance::SavedKey* row = skylance::saved_key(o.key);
  if (!row || static_cast<size_t>(row->type) == value.index() || o.force) return true;
  const auto saved = static_cast<size_t>(row->type);
  err << "skylance prefs: set: the game saves '" << o.key << "' as " << with_article[saved]
      << " and reads " << with_article[value.index()] << " there as absent; give "
      << type_names[saved] << ", or --force to write " << type_name(value) << " anyway\n";
  return false;
}

}  // namespace

int run_prefs(const PrefsOptions& o, std::ostream& out, std::ostream& err) {
  if ((o.action == PrefsAction::get || o.action == PrefsAction::set) && o.key.empty()) {
    err << "skylance prefs: a key is a non-empty name\n";
    return kBadValue;
  }
  std::optional<Value> to_set;
  if (o.action == PrefsAction::set &&
      (!(to_set = value_to_set(o, err)) || !type_fits_key(o, *to_set, err)))
    return kBadValue;

  const std::filesystem::path path = o.save.empty() ? sky::PrefStore::default_path() : o.save;
  std::error_code ec;
  if (o.action != PrefsAction::set && !std::filesystem::exists(path, ec)) {
    // Looking must not create a save file the game would then take for a played one.
    err << "skylance prefs: no save file at " << quoted(path) << "\n";
    if (o.action == PrefsAction::dump && o.json) out << "{}\n";
    return o.action == PrefsAction::get ? kFailed : kDone;
  }

  sky::Log log;
  bool store_failed = false;
  log.add_sink([&](const sky::LogLine& line) {
    store_failed = store_failed || line.level == sky::LogLevel::error;
    err << "[" << sky::log_level_name(line.level) << "] " << line.text << "\n";
  });
  std::unique_ptr<sky::PrefStore> store = sky::PrefStore::open(path, log);
  if (store_failed) {
    err << "skylance prefs: the save file " << quoted(path) << " could not be used as it was\n";
    return kFailed;
  }

  switch (o.action) {
    case PrefsAction::dump:
      dump(*store, o.json, out);
      break;
    case PrefsAction::get:
      if (std::optional<Value> v = store->find(o.key)) {
        out << text_of(*v) << "\n";
      } else {
        err << "skylance prefs: get: no key '" << o.key << "' in " << quoted(path) << "\n";
        return kFailed;
      }
      break;
    case PrefsAction::set:
      if (const int32_t* i = std::get_if<int32_t>(&*to_set)) store->set_int(o.key, *i);
      if (const float* f = std::get_if<float>(&*to_set)) store->set_float(o.key, *f);
      if (const auto* s = std::get_if<std::string>(&*to_set)) store->set_string(o.key, *s);
      break;
    case PrefsAction::reset: {
      const std::vector<std::string> keys = store->keys();
      store->delete_all();
      if (keys.empty()) {
        out << quoted(path) << " holds no keys: nothing removed\n";
        break;
      }
      out << "removed " << keys.size() << (keys.size() == 1 ? " key" : " keys") << " from "
          << quoted(path) << ":";
      for (const std::string& k : keys) out << " " << k;
      out << "\n";
      break;
    }
  }
  store->commit();
  if (store_failed) return kFailed;  // the commit could not reach the file
  return kDone;
}

}  // namespace skylance_app
