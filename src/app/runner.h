#pragma once
// `skylance run`: plays a content scene headless, with the headless services and a fixed frame
// time, optionally driven by a scripted-input file, until the mission ends (or as --until says) or
// the time is up, and prints a report of what happened (see run_report.h, docs/runner.md).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/run_report.h"

namespace sky {
class World;
}

namespace skylance_app {

// When a run stops before its time is up.
enum class Until {
  end,        // the mission is completed or failed, or the game changes the scene
  completed,  // the mission is completed
  failed,     // the mission is failed
  never,      // only the time limit (or a quit) ends the run
};

// A run without --seconds or --frames stops after this many seconds of frames: a mission plays
// to its end well within it, a menu that nobody drives does not run for ever.
inline constexpr double kDefaultRunSeconds = 300.0;

struct RunOptions {
  std::filesystem::path content_dir;  // holds build.json and settings.json
  // A scene of the build list by name or build index, or a scene file; empty: build index 0.
  std::string scene;
  std::optional<double> seconds;   // seconds of frames ticked (unscaled, so a paused game ends too)
  std::optional<int64_t> frames;   // frames ticked; excludes `seconds`
  double frame_time = 1.0 / 60.0;  // seconds per tick
  uint64_t seed = 1;               // the world's random generator
  std::filesystem::path save;      // the save file; empty: a store in memory, nothing kept
  bool json = false;               // the report as one JSON object instead of lines
  Until until = Until::end;
  std::filesystem::path input;  // scripted input (JSON lines); empty: none
  // The built-in autopilot flies a mission scene run without input; --autopilot asks for it on
  // any scene, --no-autopilot leaves the ship alone.
  bool autopilot = false;
  bool no_autopilot = false;
  bool decline_continue = false;  // the autopilot declines the extra life
  // Scene loads prepared a stage a tick on the game thread, as in the web build, rather than on a
  // loading thread: the same frames and hash either way.
  bool no_loading_thread = false;
  bool log = false;    // print every log line, information included
  bool quiet = false;  // print no log line (they are still counted in the report)
};

// Exit statuses of `run`.
inline constexpr int kRunOk = 0;
// The build list, the first scene or the input file is broken, the save file cannot be used, or a
// scripted step could not be carried out.
inline constexpr int kRunFailed = 1;
inline constexpr int kRunBadArgument = 2;  // a scene that does not exist, an unavailable option

// Runs the scene and prints the report to `out`; problems that stop the run, and the log lines
// as they are written, go to `err`.
int run_scene(const RunOptions& options, std::ostream& out, std::ostream& err);

// Called after every tick of a run with the world and the frames ticked so far: lets a caller
// (a benchmark's clock) watch the run as it goes without changing it.
using TickWatcher = std::function<void(const sky::World& world, int64_t frames)>;

struct RunResult {
  int status = kRunOk;  // as run_scene's
  bool played = false;  // the run was set up and ticked: the report is whole
  RunReport report;
};

// The run of run_scene without printing the report.
RunResult play_run(const RunOptions& options, std::ostream& err, const TickWatcher& watcher = {});

}  // namespace skylance_app
