// The runner's run without its printed report: what a benchmark watches tick by tick.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/run_hash.h"
#include "app/runner.h"
#include "engine/world/world.h"

namespace skylance_app {
namespace {

RunOptions quiet_run(const std::string& scene, int64_t frames) {
  RunOptions o;
  o.content_dir = SKYLANCE_CONTENT_DIR;
  o.scene = scene;
  o.frames = frames;
  o.quiet = true;
  return o;
}

// One set of options is run twice, first watched through play_run(), then printed by run_scene().
// The state hashes agree only if both runs simulate the same thing, so this also fails when a run
// is not repeatable.
TEST(PlayRun, TheWatcherSeesEveryTickAndTheReportIsTheOneRunScenePrints) {
  const RunOptions o = quiet_run("Mission1", 90);
  std::vector<int64_t> seen;
  std::vector<int64_t> world_frames;
  std::ostringstream err;
  const RunResult r = play_run(o, err, [&](const sky::World& world, int64_t frames) {
    seen.push_back(frames);
    world_frames.push_back(world.time().frame);
  });
  ASSERT_TRUE(r.played) << err.str();
  EXPECT_EQ(r.status, kRunOk);
  // Fatal on a mismatch, since the checks below take 90 entries for granted. Both vectors grow
  // together in the watcher, so one size covers both.
  ASSERT_EQ(seen.size(), 90u);
  for (size_t i = 0; i < seen.size(); ++i) {
    // The count passed to the watcher includes the tick just done: 1 on the first call, 90 on the
    // last.
    EXPECT_EQ(seen[i], static_cast<int64_t>(i) + 1);
    // Each call comes after its tick: the world's frame count moves on with the run's.
    if (i > 0) {
      // Only the step between calls is compared, so the world's frame count may start anywhere.
      EXPECT_EQ(world_frames[i], world_frames[i - 1] + 1);
    }
  }
  EXPECT_EQ(r.report.frames, 90);
  EXPECT_TRUE(r.report.autopilot) << "a mission without input is flown";

  std::ostringstream out, printed_err;
  EXPECT_EQ(run_scene(o, out, printed_err), kRunOk);
  EXPECT_NE(out.str().find("state hash: " + hash_text(r.report.state_hash)), std::string::npos)
      << out.str();
}

TEST(PlayRun, ARunRefusedBeforeItsFirstTickIsNotPlayedAndNotWatched) {
  int calls = 0;
  std::ostringstream err;
  const RunResult r =
      play_run(quiet_run("NoSuchScene", 10), err, [&](const sky::World&, int64_t) { ++calls; });
  EXPECT_FALSE(r.played);
  EXPECT_EQ(r.status, kRunBadArgument);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(err.str().find("NoSuchScene"), std::string::npos) << err.str();

  std::ostringstream out;
  // `err` still holds the first refusal's text; here only the status and the empty `out` are
  // checked.
  EXPECT_EQ(run_scene(quiet_run("NoSuchScene", 10), out, err), kRunBadArgument);
  EXPECT_TRUE(out.str().empty()) << "no report for a run that never started: " << out.str();
}

}  // namespace
}  // namespace skylance_app
