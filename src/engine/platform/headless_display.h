#pragma once
// The display of the headless runner and of tests: keeps the state the game sets and records
// every call as a line of text ("resolution 1280x720 full screen 60 Hz", "quality 2",
// "frame rate 60", "quit"). It never touches the world's screen size: scripted pointer positions
// stay where they were authored.

#include <string>
#include <vector>

#include "engine/platform/display.h"
#include "engine/platform/settings.h"

namespace sky {

class Log;

class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay(Log& log, DisplaySettings settings);

  std::vector<Resolution> resolutions() const override { return settings_.resolutions; }
  Resolution current_resolution() const override { return current_; }
  void set_resolution(int width, int height, bool full_screen, int refresh_rate) override;

  std::vector<std::string> quality_names() const override { return settings_.quality_levels; }
  int quality_level() const override { return quality_; }
  void set_quality_level(int level) override;

  int target_frame_rate() const override { return frame_rate_; }
  void set_target_frame_rate(int fps) override;

  void request_quit() override;
  bool quit_requested() const override { return quit_; }

  // Every call in order, for tests and the runner's report.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  Log& log_;
  DisplaySettings settings_;
  Resolution current_;
  int quality_;
  int frame_rate_;
  bool quit_ = false;
  std::vector<std::string> calls_;
};

}  // namespace sky
