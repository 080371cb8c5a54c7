#pragma once
// `skylance run`: plays a content scene headless, with the headless services, at a fixed frame
// time of 1/60 s, and prints a short report of what happened.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace skylance_app {

struct RunOptions {
  std::filesystem::path content_dir;  // holds build.json and settings.json
  // A scene of the build list by name or build index, or a scene file; empty: build index 0.
  std::string scene;
  double seconds = 10.0;       // seconds of frames ticked (unscaled, so a paused game ends too)
  uint64_t seed = 1;           // the world's random generator
  std::filesystem::path save;  // the save file; empty: a store in memory, nothing kept
  bool json = false;           // the report as one JSON object instead of lines
};

struct RunReport {
  std::string first_scene;
  int first_build_index = -1;
  std::vector<std::string> scenes_loaded;  // every scene that became active after the first
  std::string last_scene;
  int last_build_index = -1;
  uint64_t seed = 0;
  bool quit = false;  // a component asked the application to quit
  int64_t frames = 0;
  double game_time = 0.0;  // seconds on the game clock
  double wall_time = 0.0;  // seconds
  size_t objects = 0;      // alive at the end, templates included
  int warnings = 0;
  int errors = 0;
  uint64_t state_hash = 0;
  std::vector<std::string> changed_keys;  // store keys written during the run
};

// Exit statuses of `run`.
inline constexpr int kRunOk = 0;
inline constexpr int kRunContentError = 1;  // the build list or the first scene is broken
inline constexpr int kRunBadArgument = 2;   // --scene names nothing

// Runs the scene and prints the report to `out`; problems that stop the run, and every warning
// and error line of the log as it is written, go to `err`.
int run_scene(const RunOptions& options, std::ostream& out, std::ostream& err);

void print_report(const RunReport& report, bool json, std::ostream& out);

}  // namespace skylance_app
