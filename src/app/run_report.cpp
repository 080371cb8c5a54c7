/*
 * Turns a finished run's report into output, either one JSON object or lines for a person, and
 * works out which store keys the run changed. A snapshot copies the store before the run;
 * afterwards changed_since compares that copy with the live store for the candidate keys, and the
 * resulting list goes into the report. The printers only read the report, so every figure has to
 * be filled in before print_report is called.
 */
#include "app/run_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/json_text.h"
#include "app/run_hash.h"
#include "engine/compat/bit_cast.h"
#include "engine/ui/number_text.h"

namespace skylance_app {

namespace {

using Value = sky::PrefStore::StoredValue;

// Two absent values are the same, so a key that was created and removed again within the run is no
// change. An absent and a present value differ.
bool same(const std::optional<Value>& a, const std::optional<Value>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  // A change of stored type counts as a change even when the number is equal: integer 1 against
  // real 1.0 differs. The check also guarantees that b holds a float when a does, so the std::get
  // below cannot throw.
  if (a->index() != b->index()) return false;
  // Bit equality, as the store itself compares reals: a NaN written again is no change.
  if (const float* f = std::get_if<float>(&*a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(*b));
  return *a == *b;
}

// A 32-bit real as the number it reads as (0.1f is 0.1, not 0.10000000149).
nlohmann::json number(float f) {
  // JSON has no NaN or infinity, so such a real becomes null.
  if (!std::isfinite(f)) return nullptr;
  return std::stod(sky::shortest_text(f));
}

// Null stands for an absent key here, and a non-finite real also comes out as null. The std::get
// at the end relies on text being the one alternative left after the integer and the real.
nlohmann::json json_value(const std::optional<Value>& v) {
  if (!v) return nullptr;
  if (const int32_t* i = std::get_if<int32_t>(&*v)) return *i;
  if (const float* f = std::get_if<float>(&*v)) return number(*f);
  return utf8_or_escaped(std::get<std::string>(*v));
}

std::string text_value(const std::optional<Value>& v) {
  if (!v) return "(absent)";
  if (const int32_t* i = std::get_if<int32_t>(&*v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&*v)) return sky::shortest_text(*f);
  return quoted_text(std::get<std::string>(*v));
}

// A negative index means there is no build index to show and drops the suffix; index 0 is a real
// entry and is printed.
std::string scene_text(const std::string& name, int index) {
  return "'" + name + "'" + (index >= 0 ? " (build index " + std::to_string(index) + ")" : "");
}

void print_json(const RunReport& r, std::ostream& out) {
  const MissionFigures& m = r.mission;
  // Starting from an explicit empty object makes a run without changes print {} rather than null,
  // so a script can iterate over it either way.
  nlohmann::json changed = nlohmann::json::object();
  for (const ChangedKey& k : r.changed_keys)
    changed[utf8_or_escaped(k.key)] = {{"old", json_value(k.before)}, {"new", json_value(k.after)}};
  // Scene names come from file names, which may be any bytes.
  nlohmann::json scenes_loaded = nlohmann::json::array();
  for (const std::string& scene : r.scenes_loaded) scenes_loaded.push_back(utf8_or_escaped(scene));
  // The library reads each two-element list that starts with a string as a key and its value. Its
  // default object type sorts keys by name, so the order of this list does not decide the order in
  // the output.
  nlohmann::json j = {
      {"scene", utf8_or_escaped(r.first_scene)},
      {"build_index", r.first_build_index},
      {"scenes_loaded", scenes_loaded},
      {"last_scene", utf8_or_escaped(r.last_scene)},
      {"last_build_index", r.last_build_index},
      {"seed", r.seed},
      {"outcome", outcome_name(m.outcome)},
      {"ended_by", r.ended_by},
      {"frames", r.frames},
      {"frame_time", r.frame_time},
      {"run_time", r.run_time()},
      {"game_time", r.game_time},
      {"wall_time", r.wall_time},
      {"realtime_multiple", r.realtime_multiple()},
      {"mission", m.mission},
      {"score", number(m.score)},
      {"best", number(m.best)},
      {"kills",
       {{"minidrone", number(m.minidrone_kills)},
        {"helicopter", number(m.helicopter_kills)},
        {"airjet", number(m.airjet_kills)},
        {"total", number(m.total_kills)}}},
      {"coins", number(m.coins)},
      {"stars", m.stars},
      {"reward", m.reward},
      {"ship", {{"index", m.ship_index}, {"damage", m.ship_damage}}},
      {"hull",
       {{"hits", m.hits}, {"full", number(m.full_hull)}, {"lowest", number(m.lowest_hull)}}},
      {"objects", r.objects},
      {"log", {{"info", r.info_lines}, {"warning", r.warning_lines}, {"error", r.error_lines}}},
      {"autopilot", r.autopilot},
      {"save_setup", utf8_or_escaped(r.save_setup)},
      {"changed_keys", changed},
      {"state_hash", hash_text(r.state_hash)},
  };
  // The key is present only for a scripted run, which lets a reader tell no input at all from a
  // script of which 0 steps were played.
  if (r.has_input) j["input"] = {{"played", r.input_played}, {"steps", r.input_steps}};
  // Every outside text went through utf8_or_escaped; replacing stays as a guard against an abort.
  out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

void print_lines(const RunReport& r, std::ostream& out) {
  const MissionFigures& m = r.mission;
  // Formatting into a buffer gives fixed decimals without changing the caller's stream settings.
  // The multiple is taken from run time, not game time: 18000 frames of 1/60 s are 300 s, and over
  // 1.5 s of wall time that prints as 200.0x.
  char times[160];
  std::snprintf(times, sizeof times, "game time: %.2f s\nwall time: %.3f s (%.1fx real time)\n",
                r.game_time, r.wall_time, r.realtime_multiple());
  out << "scene: " << scene_text(r.first_scene, r.first_build_index) << "\n";
  // Without a later scene the last scene is the first one, so both lines are left out.
  if (!r.scenes_loaded.empty()) {
    out << "scenes loaded:";
    for (const std::string& s : r.scenes_loaded) out << " " << s;
    out << "\nlast scene: " << scene_text(r.last_scene, r.last_build_index) << "\n";
  }
  out << "seed: " << r.seed << "\n";
  out << "outcome: " << outcome_name(m.outcome) << " (ended by " << r.ended_by << ")\n";
  out << "frames: " << r.frames << "\n" << times;
  // These figures mean something only when a mission was played. The JSON form keeps its keys in
  // either case and carries the mission flag beside them.
  if (m.mission) {
    out << "score: " << sky::shortest_text(m.score) << " (best " << sky::shortest_text(m.best)
        << ")\n";
    out << "kills: " << sky::shortest_text(m.total_kills) << " (minidrone "
        << sky::shortest_text(m.minidrone_kills) << ", helicopter "
        << sky::shortest_text(m.helicopter_kills) << ", airjet "
        << sky::shortest_text(m.airjet_kills) << ")\n";
    out << "coins: " << sky::shortest_text(m.coins) << "\n";
    out << "stars: " << m.stars << "\n";
    out << "hull: " << m.hits << " hits, lowest " << sky::shortest_text(m.lowest_hull) << " of "
        << sky::shortest_text(m.full_hull) << "\n";
    if (m.outcome == Outcome::completed)
      out << "reward: " << sky::shortest_text(m.reward) << " Sparkz (coins and star bonuses)\n";
  }
  out << "objects: " << r.objects << "\n";
  if (r.has_input) out << "input: " << r.input_played << " of " << r.input_steps << " steps\n";
  if (r.autopilot) out << "autopilot: flying\n";
  out << "log: " << r.info_lines << " info, " << r.warning_lines << " warnings, " << r.error_lines
      << " errors\n";
  if (!r.save_setup.empty()) out << "save set-up: " << r.save_setup << "\n";
  out << "changed keys:";
  if (r.changed_keys.empty()) out << " none";
  out << "\n";
  for (const ChangedKey& k : r.changed_keys)
    out << "  " << utf8_or_escaped(k.key) << ": " << text_value(k.before) << " -> "
        << text_value(k.after) << "\n";
  out << "state hash: " << hash_text(r.state_hash) << "\n";
}

}  // namespace

// Copies each value, so later writes to the store leave the snapshot as it was. The dereference
// relies on each key having just come from the store's own key list.
StoreSnapshot snapshot(const sky::PrefStore& store) {
  StoreSnapshot out;
  for (const std::string& key : store.keys()) out.emplace(key, *store.find(key));
  return out;
}

// Only candidates are looked at, so a changed key missing from that list goes unreported, and the
// result keeps the candidates' order without sorting. A candidate that was written but ended where
// it began is dropped: 5, then 7, then 5 again gives no entry.
std::vector<ChangedKey> changed_since(const StoreSnapshot& before, const sky::PrefStore& store,
                                      const std::vector<std::string>& candidates) {
  std::vector<ChangedKey> out;
  for (const std::string& key : candidates) {
    std::optional<Value> old;
    // A key missing from the snapshot leaves old empty, which marks it as new; a removed key has
    // an empty now instead.
    if (auto it = before.find(key); it != before.end()) old = it->second;
    std::optional<Value> now = store.find(key);
    if (!same(old, now)) out.push_back({key, std::move(old), std::move(now)});
  }
  return out;
}

void print_report(const RunReport& report, bool json, std::ostream& out) {
  if (json)
    print_json(report, out);
  else
    print_lines(report, out);
}

}  // namespace skylance_app
