#pragma once
// Paces a host's game on the wall clock: the game always advances in fixed steps of 1/60 s, as
// `skylance run` ticks it (so a recorded session replays exactly), and each displayed frame takes
// as many steps as the wall time since the last frame needs, carried in an accumulator. Past
// kMostSteps in one frame the rest of that time is dropped: a display that cannot keep up slows
// the game rather than piling up steps that make every later frame slower still. A 120 Hz display
// thus shows the game at its own speed (a step every second frame), and a slow frame never plays
// it in slow motion. Also counts what the host prints and shows: frames, their rate, the slowest.

#include <cstdint>

#include "host/frame_clock.h"

namespace skylance_host {

struct FrameFigures {
  int64_t frames = 0;     // frames begun
  int64_t steps = 0;      // fixed steps handed out
  double seconds = 0.0;   // wall seconds from the first frame's start to the last's
  double slowest = 0.0;   // the longest wall time between two frames' starts, seconds
  double last = 0.0;      // the wall time between the last two frames' starts, seconds
  double recent_fps = 0;  // frames a second over the last half second or so

  // Frames a second from the first frame to the last; 0 before the second frame.
  double fps() const { return seconds > 0.0 ? static_cast<double>(frames - 1) / seconds : 0.0; }
};

class FramePacer {
 public:
  static constexpr double kStep = 1.0 / 60.0;  // game seconds of one step
  static constexpr int kMostSteps = 4;  // the game keeps its speed down to 15 frames a second
  // An accumulator this close below a whole step counts as that step, the difference carried to
  // the next frame: the jitter of a 60 Hz display then gives one step every frame, not 0 then 2,
  // while over many frames the game still keeps to the wall clock exactly.
  static constexpr double kSlack = 0.002;  // seconds

  explicit FramePacer(FrameClock& clock);

  // At the start of each displayed frame: the steps of kStep the game takes in this frame.
  int begin_frame();
  // After a frame is shown where the display does not wait for its refresh: waits for the next
  // 1/60 s mark, so the loop does not spin. A late frame moves the marks on rather than racing.
  void wait_for_next_frame();

  const FrameFigures& figures() const { return figures_; }

 private:
  FrameClock& clock_;
  double last_start_ = 0.0;
  double accumulated_ = 0.0;  // wall seconds not yet stepped; may dip kSlack below zero
  double next_mark_ = 0.0;
  double recent_from_ = 0.0;  // start of the frame that opened the current half second
  int64_t recent_frames_ = 0;
  FrameFigures figures_;
};

}  // namespace skylance_host
