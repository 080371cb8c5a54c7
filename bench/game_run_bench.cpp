// The game's own speed headless: scenes run as `skylance run` plays them (the app's runner, the
// autopilot flying), measured as real-time multiples, run seconds per wall second.
//
// BM_Mission1/seed: mission 1 from its first frame to its outcome. `realtime_x` is the runner's
// own figure (its wall time: the ticks and the autopilot's looks, not the set-up and first scene
// load); the benchmark's time is the whole run, set-up and load included, and `whole_x` its
// multiple; `whole_cpu_x` the same on the process's CPU clock.
//
// BM_SurvivalMinutes/ship_kept: survival played for kMinutes minutes with the ramp (a step every
// 60 s) reaching its last step well before the end, timed minute by minute. `hardest_x` is the
// slowest minute's multiple and `hardest_minute` which one it was (1 = the first);
// `hardest_cpu_x` the slowest minute on the process's CPU clock. With
// ship_kept the save gives the ship a hull it cannot lose, so it flies to the end; without, the
// ship is lost after its continue and the streams keep coming at an empty sea. One run a
// repetition.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/log/log.h"
#include "engine/store/pref_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The process's CPU seconds, all threads: on a busy machine the wall clock also counts the time
// the run waited for the core, this does not.
double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

constexpr int kMinutes = 12;
constexpr int64_t kFramesPerMinute = 3600;  // at the runner's 1/60 s frame

skylance_app::RunOptions options_for(const std::string& scene, uint64_t seed) {
  skylance_app::RunOptions o;
  o.content_dir = SKYLANCE_CONTENT_DIR;
  o.scene = scene;
  o.seed = seed;
  o.quiet = true;
  return o;
}

// A folder of the benchmark's own for its saves, removed at the end.
struct ScratchDir {
  fs::path path = fs::temp_directory_path() /
                  ("skylance_game_run_bench_" + std::to_string(static_cast<long>(::getpid())));
  ScratchDir() { fs::create_directories(path); }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// A save whose ship 0 has a hull of a billion points: the run writes the ship's keys on a fresh
// save first (one frame of survival), then the hull is raised.
void write_kept_ship_save(const fs::path& save) {
  skylance_app::RunOptions o = options_for("Survival", 1);
  o.save = save;
  o.frames = 1;
  std::ostringstream err;
  skylance_app::play_run(o, err);
  sky::Log log;
  std::unique_ptr<sky::PrefStore> store = sky::PrefStore::open(save, log);
  store->set_float("PlayerHealth0", 1e9f);
  store->commit();
}

void BM_Mission1(benchmark::State& state) {
  const skylance_app::RunOptions o = options_for("1", static_cast<uint64_t>(state.range(0)));
  double run_seconds = 0.0, tick_seconds = 0.0, whole_seconds = 0.0, whole_cpu = 0.0;
  for (auto _ : state) {
    std::ostringstream err;
    const auto start = Clock::now();
    const double cpu_start = cpu_seconds();
    const skylance_app::RunResult r = skylance_app::play_run(o, err);
    whole_cpu += cpu_seconds() - cpu_start;
    whole_seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (!r.played || r.report.mission.outcome == skylance_app::Outcome::running) {
      state.SkipWithError("mission 1 did not play to its outcome");
      return;
    }
    run_seconds += r.report.run_time();
    tick_seconds += r.report.wall_time;
  }
  state.counters["realtime_x"] = run_seconds / tick_seconds;
  state.counters["whole_x"] = run_seconds / whole_seconds;
  state.counters["whole_cpu_x"] = run_seconds / whole_cpu;
  state.counters["run_s"] = run_seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Mission1)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_SurvivalMinutes(benchmark::State& state) {
  const bool ship_kept = state.range(0) != 0;
  ScratchDir scratch;
  const fs::path kept = scratch.path / "kept.json";
  const fs::path save = scratch.path / "run.json";
  if (ship_kept) write_kept_ship_save(kept);
  skylance_app::RunOptions o = options_for("Survival", 1);
  o.until = skylance_app::Until::never;
  o.frames = kMinutes * kFramesPerMinute;
  if (ship_kept) o.save = save;

  std::vector<double> minute_x(kMinutes, 1e300);  // each minute's multiple, the lowest run's
  std::vector<double> minute_cpu_x(kMinutes, 1e300);
  for (auto _ : state) {
    // Every run starts from the same save: a run's records and coins would change the next.
    if (ship_kept) fs::copy_file(kept, save, fs::copy_options::overwrite_existing);
    // The clock starts after the first frame, so that set-up and load stay out of minute 1.
    std::vector<Clock::time_point> marks;
    std::vector<double> cpu_marks;
    marks.reserve(kMinutes + 1);
    cpu_marks.reserve(kMinutes + 1);
    std::ostringstream err;
    const skylance_app::RunResult r =
        skylance_app::play_run(o, err, [&](const sky::World&, int64_t frames) {
          if (frames != 1 && frames % kFramesPerMinute != 0) return;
          marks.push_back(Clock::now());
          cpu_marks.push_back(cpu_seconds());
        });
    if (!r.played || marks.size() != kMinutes + 1) {
      state.SkipWithError("survival did not run its minutes");
      return;
    }
    for (int m = 0; m < kMinutes; ++m) {
      const double frames = m == 0 ? kFramesPerMinute - 1 : kFramesPerMinute;
      const double wall = std::chrono::duration<double>(marks[m + 1] - marks[m]).count();
      minute_x[m] = std::min(minute_x[m], frames * o.frame_time / wall);
      const double cpu = cpu_marks[m + 1] - cpu_marks[m];
      minute_cpu_x[m] = std::min(minute_cpu_x[m], frames * o.frame_time / cpu);
    }
    state.SetIterationTime(std::chrono::duration<double>(marks.back() - marks.front()).count());
  }
  const auto hardest = std::min_element(minute_x.begin(), minute_x.end());
  state.counters["hardest_x"] = *hardest;
  state.counters["hardest_minute"] = static_cast<double>(hardest - minute_x.begin() + 1);
  state.counters["last_minute_x"] = minute_x.back();
  state.counters["hardest_cpu_x"] = *std::min_element(minute_cpu_x.begin(), minute_cpu_x.end());
}
BENCHMARK(BM_SurvivalMinutes)
    ->ArgName("ship_kept")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
