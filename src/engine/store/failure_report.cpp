/*
 * Only the first failure of a run can be logged; if it falls within the interval, the whole run
 * stays silent and its failures add to the next count.
 */
#include "engine/store/failure_report.h"

namespace sky {

std::optional<int64_t> FailureReport::failed(Clock::time_point now) {
  ++unreported_;
  if (failing_) return std::nullopt;
  failing_ = true;
  if (ever_logged_ && now - last_logged_ < interval_) return std::nullopt;
  run_logged_ = ever_logged_ = true;
  last_logged_ = now;
  const int64_t count = unreported_;
  unreported_ = 0;
  return count;
}

bool FailureReport::succeeded() {
  const bool logged = run_logged_;
  failing_ = run_logged_ = false;
  return logged;
}

}  // namespace sky
