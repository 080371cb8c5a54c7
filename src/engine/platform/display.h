#pragma once
// The device's display and application: screen modes, graphics quality, target frame rate, quit.

#include <string>
#include <vector>

#include "engine/platform/resolution.h"

namespace sky {

class Display {
 public:
  virtual ~Display() = default;

  // The modes the screen offers, smallest first.
  virtual std::vector<Resolution> resolutions() const = 0;
  virtual Resolution current_resolution() const = 0;
  // refresh_rate in hertz; 0 keeps the screen's own rate.
  virtual void set_resolution(int width, int height, bool full_screen, int refresh_rate) = 0;

  // Quality levels by index, lowest first. Out-of-range levels are clamped.
  virtual std::vector<std::string> quality_names() const = 0;
  virtual int quality_level() const = 0;
  virtual void set_quality_level(int level) = 0;

  // Frames per second; -1 (or any value of 0 or less) is the platform's default.
  virtual int target_frame_rate() const = 0;
  virtual void set_target_frame_rate(int fps) = 0;

  // The application ends after the current tick; the runner and front-end check this.
  virtual void request_quit() = 0;
  virtual bool quit_requested() const = 0;
};

}  // namespace sky
