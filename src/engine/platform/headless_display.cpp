/*
 * Keeps display state in plain members and appends one line to calls_ for each accepted change,
 * holding the value actually stored, not the one asked for. A refused resolution is logged and
 * leaves both untouched.
 */
#include "engine/platform/headless_display.h"

#include <algorithm>

#include "engine/log/log.h"

namespace sky {

// settings_ is declared before the members read from it, so it is filled first; the parameter is
// already moved from by then.
HeadlessDisplay::HeadlessDisplay(Log& log, DisplaySettings settings)
    : log_(log),
      settings_(std::move(settings)),
      current_(settings_.resolution),
      quality_(settings_.quality_level),
      frame_rate_(settings_.target_frame_rate > 0 ? settings_.target_frame_rate : -1) {
  std::stable_sort(settings_.resolutions.begin(), settings_.resolutions.end(),
                   [](const Resolution& a, const Resolution& b) {
                     return std::pair(a.width, a.height) < std::pair(b.width, b.height);
                   });
}

void HeadlessDisplay::set_resolution(int width, int height, bool full_screen, int refresh_rate) {
  if (width <= 0 || height <= 0) {
    log_.error("display: cannot set a resolution of " + std::to_string(width) + "x" +
               std::to_string(height));
    return;
  }
  // With 60 Hz current, a rate of 0 stays 60.
  current_ = {width, height, full_screen, refresh_rate > 0 ? refresh_rate : current_.refresh_rate};
  calls_.push_back("resolution " + describe(current_));
}

void HeadlessDisplay::set_quality_level(int level) {
  const int last = static_cast<int>(settings_.quality_levels.size()) - 1;
  // With no levels last is -1, and clamp needs its upper bound at or above 0. With three levels, 5
  // becomes 2.
  const int clamped = std::clamp(level, 0, std::max(0, last));
  if (clamped != level)
    log_.warning("display: quality level " + std::to_string(level) + " is out of range 0.." +
                 std::to_string(last) + "; using " + std::to_string(clamped));
  quality_ = clamped;
  calls_.push_back("quality " + std::to_string(quality_));
}

void HeadlessDisplay::set_target_frame_rate(int fps) {
  frame_rate_ = fps > 0 ? fps : -1;
  calls_.push_back("frame rate " + std::to_string(frame_rate_));
}

void HeadlessDisplay::request_quit() {
  quit_ = true;
  calls_.push_back("quit");
}

}  // namespace sky
