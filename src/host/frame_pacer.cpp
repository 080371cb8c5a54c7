/*
 * Turns the wall time between begin_frame calls into whole steps and updates the figures;
 * wait_for_next_frame keeps separate marks.
 */
#include "host/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace skylance_host {

namespace {
constexpr double kRecentSeconds = 0.5;
}  // namespace

FramePacer::FramePacer(FrameClock& clock) : clock_(clock) {
  last_start_ = clock_.now();
  next_mark_ = last_start_;
  recent_from_ = last_start_;
}

int FramePacer::begin_frame() {
  const double now = clock_.now();
  const double elapsed = std::max(0.0, now - last_start_);
  last_start_ = now;

  accumulated_ += elapsed;
  const double due = std::floor((accumulated_ + kSlack) / kStep);
  // The cap applies before the cast, so a very long pause cannot overflow int.
  const int steps = static_cast<int>(std::min(due, static_cast<double>(kMostSteps)));
  // With 0.016 s accumulated, the slack gives one step and about -0.0007 s is carried over.
  accumulated_ -= steps * kStep;
  // What the cap left over is dropped, keeping only the part of a step already begun.
  if (due > kMostSteps) accumulated_ = std::fmod(std::max(accumulated_, 0.0), kStep);

  FrameFigures& f = figures_;
  if (f.frames > 0) {
    f.seconds += elapsed;
    f.last = elapsed;
    f.slowest = std::max(f.slowest, elapsed);
  } else {
    // The first frame has no predecessor, so the time since construction stays out of the figures.
    recent_from_ = now;
  }
  ++f.frames;
  f.steps += steps;
  ++recent_frames_;
  if (now - recent_from_ >= kRecentSeconds) {
    // The count includes the opening frame: 31 frames over 0.5 s are 30 intervals, so 60.
    f.recent_fps = static_cast<double>(recent_frames_ - 1) / (now - recent_from_);
    recent_from_ = now;
    recent_frames_ = 1;
  }
  return steps;
}

void FramePacer::wait_for_next_frame() {
  next_mark_ += kStep;
  const double now = clock_.now();
  if (next_mark_ < now - kStep) next_mark_ = now;  // more than a frame late: start afresh
  clock_.wait_until(next_mark_);
}

}  // namespace skylance_host
