// The save's commit as the game thread pays for it: one commit a tick on a store that already
// holds a profile's worth of keys, kept in a save file, or (BM_BrowserCommit) as the browser keeps
// it. Each case times every commit on its own and reports the median and the worst, since a stall
// of one commit in a thousand is a dropped frame that a mean hides, and whether each commit over
// 2 ms slept (the store's own wait) or lost the core; the survival runs also report how large the
// write-ahead log grows. Pin it to one core (taskset -c N) to see what the checkpoint thread costs
// a commit when the two share it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/store/memory_text_slot.h"
#include "engine/store/pref_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kProfileKeys = 300;  // about what a long-played profile holds

// A fresh save file in its own folder, removed when done.
class SaveFolder {
 public:
  explicit SaveFolder(const char* name)
      : dir_(fs::temp_directory_path() /
             (std::string("skylance-store-bench-") + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~SaveFolder() { fs::remove_all(dir_); }
  fs::path file() const { return dir_ / "save.db"; }
  uintmax_t wal_bytes() const {
    std::error_code ec;
    uintmax_t size = fs::file_size(file().string() + "-wal", ec);
    return ec ? 0 : size;
  }

 private:
  fs::path dir_;
};

void fill_profile(sky::PrefStore& store) {
  for (int i = 0; i < kProfileKeys; ++i) store.set_int("Key" + std::to_string(i), i);
  store.commit();
}

std::unique_ptr<sky::PrefStore> open_profile(const fs::path& file, sky::Log& log) {
  auto store = sky::PrefStore::open(file, log);
  fill_profile(*store);
  return store;
}

// What the game thread did during one commit, from the kernel's count for this thread alone.
struct ThreadUsage {
  int64_t waits = 0;        // voluntary switches: the commit slept (a lock, a sync, a read)
  int64_t preemptions = 0;  // involuntary: another thread or program took the core
  int64_t reads = 0;        // blocks read from the disk (a write into a block not in memory)
  static ThreadUsage now() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw, usage.ru_inblock};
  }
};

// Times commits and reports the median and worst of those that wrote, in microseconds, and the
// share of commits whose changes waited for a later tick (while a checkpoint finished). A commit
// over 2 ms is counted as the store's own (`over_2ms_waited`: it slept, on a lock or the disk)
// or the machine's (`over_2ms_preempted`: it did not sleep but lost the core), so that a busy
// machine's preemption is not read as a stall of the store.
class CommitTimes {
 public:
  explicit CommitTimes(size_t expected) { micros_.reserve(expected); }
  double time(sky::PrefStore& store) {
    const ThreadUsage before = ThreadUsage::now();
    const auto start = Clock::now();
    store.commit();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    const ThreadUsage after = ThreadUsage::now();
    ++commits_;
    if (store.has_pending()) {
      ++deferred_;
      return us;
    }
    micros_.push_back(us);
    const bool waited = after.waits != before.waits;
    if (waited) {
      ++waited_;
      max_waited_us_ = std::max(max_waited_us_, us);
    }
    if (us > 2000.0) ++(waited ? over_waited_ : over_preempted_);
    if (after.reads != before.reads) {
      ++read_disk_;
      max_read_us_ = std::max(max_read_us_, us);
    }
    return us;
  }
  void report(benchmark::State& state) {
    if (micros_.empty()) return;
    std::sort(micros_.begin(), micros_.end());
    state.counters["min_us"] = micros_.front();
    state.counters["median_us"] = micros_[micros_.size() / 2];
    state.counters["p999_us"] = micros_[micros_.size() * 999 / 1000];
    state.counters["max_us"] = micros_.back();
    state.counters["over_2ms"] = static_cast<double>(
        micros_.end() - std::upper_bound(micros_.begin(), micros_.end(), 2000.0));
    state.counters["over_2ms_waited"] = static_cast<double>(over_waited_);
    state.counters["over_2ms_preempted"] = static_cast<double>(over_preempted_);
    state.counters["waited"] = static_cast<double>(waited_);
    state.counters["max_waited_us"] = max_waited_us_;
    state.counters["deferred_pct"] = 100.0 * static_cast<double>(deferred_) / commits_;
    state.counters["read_disk"] = static_cast<double>(read_disk_);
    state.counters["max_read_us"] = max_read_us_;
  }

 private:
  std::vector<double> micros_;
  int64_t commits_ = 0;
  int64_t deferred_ = 0;
  int64_t waited_ = 0;  // commits that slept at least once
  double max_waited_us_ = 0;
  int64_t over_waited_ = 0;
  int64_t over_preempted_ = 0;
  int64_t read_disk_ = 0;  // commits that read from the disk
  double max_read_us_ = 0;
};

// The rest of a frame, squeezed: without it a round's moment with the write lock would defer a
// thousand commits that cost nothing, and the figures would describe the loop, not the game.
void other_work(std::chrono::microseconds span) {
  const auto end = Clock::now() + span;
  while (Clock::now() < end) {
  }
}

// One tick's commit with 0, 1 or 10 keys changed.
void BM_Commit(benchmark::State& state) {
  const int changed = static_cast<int>(state.range(0));
  SaveFolder folder("commit");
  sky::Log log;
  auto store = open_profile(folder.file(), log);
  CommitTimes times(static_cast<size_t>(state.max_iterations));
  int tick = 0;
  for (auto _ : state) {
    ++tick;
    other_work(std::chrono::microseconds(50));  // not timed: the time is the commit's alone
    for (int k = 0; k < changed; ++k) store->set_int("Key" + std::to_string(k * 29), tick);
    state.SetIterationTime(times.time(*store) / 1e6);
  }
  times.report(state);
}
// Enough commits to pass several checkpoints of the write-ahead log.
BENCHMARK(BM_Commit)->Arg(0)->Arg(1)->Arg(10)->Iterations(20000)->UseManualTime();

// The browser backend's commit over the native stand-in for the page's storage: the whole save
// encoded as one JSON text and stored, whatever the number of keys changed. Reports the text's
// size. (In the page the storage's own write comes on top, in the browser's code.)
void BM_BrowserCommit(benchmark::State& state) {
  const int changed = static_cast<int>(state.range(0));
  sky::Log log;
  auto slot = std::make_shared<sky::MemoryTextSlot>();
  auto store = sky::PrefStore::open_browser("bench", slot, log);
  fill_profile(*store);
  CommitTimes times(static_cast<size_t>(state.max_iterations));
  int tick = 0;
  for (auto _ : state) {
    ++tick;
    for (int k = 0; k < changed; ++k) store->set_int("Key" + std::to_string(k * 29), tick);
    state.SetIterationTime(times.time(*store) / 1e6);
  }
  times.report(state);
  state.counters["text_kb"] = static_cast<double>(slot->texts().begin()->second.size()) / 1024.0;
}
BENCHMARK(BM_BrowserCommit)->Arg(1)->Arg(10)->Iterations(5000)->UseManualTime();

// The machine's own noise for the figures above: 12 microseconds of work (a commit's worth),
// paced and timed the same way. Its maximum is what preemption alone costs a commit here.
void BM_ClockNoise(benchmark::State& state) {
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    other_work(std::chrono::microseconds(50));
    const auto start = Clock::now();
    other_work(std::chrono::microseconds(12));
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    state.SetIterationTime(us / 1e6);
    micros.push_back(us);
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["max_us"] = micros.back();
  state.counters["over_2ms"] =
      static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 2000.0));
}
BENCHMARK(BM_ClockNoise)->Iterations(20000)->UseManualTime();

// A long survival run: the score's key written and committed every frame, 30,000 frames (over
// eight minutes at 60 frames a second) or 300,000 (over 80 minutes) with 100 microseconds of other
// work each, so that the log fills 160 times faster than in the game. Reports the largest and the
// final size of the log next to the commit times.
void BM_SurvivalRun(benchmark::State& state) {
  const int kFrames = static_cast<int>(state.range(0));
  for (auto _ : state) {
    SaveFolder folder("survival");
    sky::Log log;
    auto store = open_profile(folder.file(), log);
    CommitTimes times(static_cast<size_t>(kFrames));
    uintmax_t wal_max = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
      other_work(std::chrono::microseconds(100));
      store->set_int("SurvivalScore", frame);
      times.time(*store);
      if (frame % 100 == 0) wal_max = std::max(wal_max, folder.wal_bytes());
    }
    state.counters["wal_max_kb"] = static_cast<double>(wal_max) / 1024.0;
    state.counters["wal_end_kb"] = static_cast<double>(folder.wal_bytes()) / 1024.0;
    times.report(state);
  }
}
BENCHMARK(BM_SurvivalRun)->Arg(30000)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
