#pragma once
// Decides which failures of an operation retried every tick deserve a line in the log: the first
// failure of a run of failures, and the success that ends a reported run, with at most one such
// pair per interval. Two programs writing one save file in turn fail and succeed a hundred times
// a second; the player needs to read two lines about it, not thousands.

#include <chrono>
#include <cstdint>
#include <optional>

namespace sky {

class FailureReport {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FailureReport(Clock::duration interval) : interval_(interval) {}

  // A failure at `now`. When it is to be logged, gives the number of failures since the last
  // logged one, this one included; otherwise nothing.
  std::optional<int64_t> failed(Clock::time_point now);
  // A success: true when it ends a run of failures that was logged (say that it works again).
  bool succeeded();

 private:
  Clock::duration interval_;
  bool failing_ = false;      // the last attempt failed
  bool run_logged_ = false;   // this run of failures was logged
  bool ever_logged_ = false;  // last_logged_ holds a time
  int64_t unreported_ = 0;    // failures since the last logged one
  Clock::time_point last_logged_;
};

}  // namespace sky
