#pragma once
// The report of `skylance run`: what was played, how it ended, the mission's figures, what the
// save gained and the state hash, as lines for a person or as one JSON object for a script.
// docs/runner.md names every field.

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/mission_watch.h"
#include "engine/store/pref_store.h"

namespace skylance_app {

// A store key whose value at the end differs from the one it had when the run began; nothing
// stands for an absent key.
struct ChangedKey {
  std::string key;
  std::optional<sky::PrefStore::StoredValue> before;
  std::optional<sky::PrefStore::StoredValue> after;
};

// Every key and value of a store, to compare the end of a run with its beginning.
using StoreSnapshot = std::map<std::string, sky::PrefStore::StoredValue, std::less<>>;
StoreSnapshot snapshot(const sky::PrefStore& store);
// The keys among `candidates` whose value now differs from `before`, in key order.
std::vector<ChangedKey> changed_since(const StoreSnapshot& before, const sky::PrefStore& store,
                                      const std::vector<std::string>& candidates);

struct RunReport {
  std::string first_scene;
  int first_build_index = -1;
  std::vector<std::string> scenes_loaded;  // every scene that became active after the first
  std::string last_scene;
  int last_build_index = -1;
  uint64_t seed = 0;
  std::string ended_by;  // "outcome", "scene change", "time limit", "quit", "input error"
  int64_t frames = 0;
  double frame_time = 0.0;  // seconds per tick
  double game_time = 0.0;   // seconds on the game clock (scaled)
  double wall_time = 0.0;   // seconds
  MissionFigures mission;
  size_t objects = 0;  // alive at the end, templates included
  int info_lines = 0;
  int warning_lines = 0;
  int error_lines = 0;
  bool has_input = false;
  bool autopilot = false;  // the autopilot flew
  size_t input_played = 0;
  size_t input_steps = 0;
  std::string save_setup;  // what the fresh-save set-up did
  std::vector<ChangedKey> changed_keys;
  uint64_t state_hash = 0;

  double run_time() const { return static_cast<double>(frames) * frame_time; }
  // Run seconds per wall second; 0 when the wall time was too short to measure.
  double realtime_multiple() const { return wall_time > 0.0 ? run_time() / wall_time : 0.0; }
};

void print_report(const RunReport& report, bool json, std::ostream& out);

}  // namespace skylance_app
