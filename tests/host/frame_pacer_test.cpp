// The pacing rule of the hosts, on a clock moved by hand: the wall time between displayed frames
// decides how many fixed steps of 1/60 s the game takes in each, never more than four; the loop
// that paces itself waits for the next 1/60 s mark; the figures `play` prints.

#include "host/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/manual_clock.h"

namespace {

using skylance_host::FramePacer;
using skylance_host::ManualClock;

constexpr double k60 = 1.0 / 60.0;

// Steps taken by the frames that begin after each duration, the first frame at the clock's start.
std::vector<int> steps_after(const std::vector<double>& durations) {
  ManualClock clock;
  FramePacer pacer(clock);
  std::vector<int> steps;
  EXPECT_EQ(pacer.begin_frame(), 0) << "a frame right after the start takes no step";
  for (double d : durations) {
    clock.advance(d);
    steps.push_back(pacer.begin_frame());
  }
  return steps;
}

TEST(FramePacer, StepsAsTheWallTimeSinceTheLastFrameNeeds) {
  struct Case {
    const char* what;
    std::vector<double> durations;  // wall seconds between frames
    std::vector<int> steps;
  };
  const Case cases[] = {
      {"a 60 Hz display steps once a frame", {k60, k60, k60, k60}, {1, 1, 1, 1}},
      {"a 120 Hz display steps every second frame",
       {k60 / 2, k60 / 2, k60 / 2, k60 / 2, k60 / 2, k60 / 2},
       {0, 1, 0, 1, 0, 1}},
      {"a 30 Hz display takes two steps a frame", {2 * k60, 2 * k60, 2 * k60}, {2, 2, 2}},
      {"the jitter of a 60 Hz display still steps once a frame, never 0 then 2",
       {0.0155, 0.0178, 0.0160, 0.0174, 0.0158},
       {1, 1, 1, 1, 1}},
      {"a slow frame catches up at once", {k60, 0.050, k60}, {1, 3, 1}},
      {"a hitch takes four steps; the rest of it is dropped", {2.0, k60, k60}, {4, 1, 1}},
      {"a display at 10 frames a second slows the game rather than pile up steps",
       {0.1, 0.1, 0.1, 0.1},
       {4, 4, 4, 4}},
      {"a frame of no time takes none", {0.0, k60}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(steps_after(c.durations), c.steps);
  }
}

TEST(FramePacer, TheGameKeepsToTheWallClockOverManyFrames) {
  struct Case {
    const char* what;
    double hz;             // frames a second of the display
    double game_per_wall;  // game seconds a wall second
  };
  const Case cases[] = {{"144 Hz", 144.0, 1.0},
                        {"59.94 Hz", 59.94, 1.0},
                        {"75 Hz", 75.0, 1.0},
                        {"24 Hz", 24.0, 1.0},
                        {"10 Hz: four steps a frame at most", 10.0, 40.0 / 60.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ManualClock clock;
    FramePacer pacer(clock);
    const int frames = static_cast<int>(c.hz * 20.0);  // 20 wall seconds
    for (int i = 0; i < frames; ++i) {
      clock.advance(1.0 / c.hz);
      pacer.begin_frame();
    }
    const double game = static_cast<double>(pacer.figures().steps) * FramePacer::kStep;
    EXPECT_NEAR(game, 20.0 * c.game_per_wall, FramePacer::kStep);
  }
}

TEST(FramePacer, APacedLoopWaitsForTheNext60thOfASecondAndNeverRaces) {
  // Each frame's own work in wall seconds; the frame then waits for its mark. A frame later than
  // its mark starts the marks afresh instead of hurrying the frames after it.
  const std::vector<double> work = {0.005, 0.040, 0.005, 0.005};
  const std::vector<double> starts = {0.0, k60, k60 + 0.040, k60 + 0.040 + k60};
  ManualClock clock;
  FramePacer pacer(clock);
  for (size_t i = 0; i < work.size(); ++i) {
    EXPECT_NEAR(clock.now(), starts[i], 1e-9) << "frame " << i;
    pacer.begin_frame();
    clock.advance(work[i]);
    pacer.wait_for_next_frame();
  }
}

TEST(FramePacer, CountsTheFramesTheirRateAndTheSlowest) {
  ManualClock clock;
  FramePacer pacer(clock);
  pacer.begin_frame();
  for (double d : {k60, k60, 0.045, k60}) {
    clock.advance(d);
    pacer.begin_frame();
  }
  const skylance_host::FrameFigures& f = pacer.figures();
  EXPECT_EQ(f.frames, 5);
  EXPECT_NEAR(f.slowest, 0.045, 1e-12);
  EXPECT_NEAR(f.last, k60, 1e-12);
  EXPECT_NEAR(f.fps(), 4.0 / (3 * k60 + 0.045), 1e-9);
  EXPECT_EQ(f.steps, 1 + 1 + 2 + 1);  // 45 ms: two steps, 11.7 ms carried
}

}  // namespace
