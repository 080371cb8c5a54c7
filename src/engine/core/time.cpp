/*
 * Gives the current local time in ticks, from the injected clock if there is one and from the
 * system otherwise.
 */
#include "engine/core/time.h"

#include <chrono>
#include <ctime>

namespace sky {

int64_t Time::now_ticks() const {
  return wall_clock ? wall_clock() : local_wall_clock_ticks();
}

int64_t local_wall_clock_ticks() {
  // 100-ns ticks between 0001-01-01 and the Unix epoch.
  constexpr int64_t kEpochTicks = 621355968000000000LL;
  const auto now = std::chrono::system_clock::now();
  const auto since_epoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  const int64_t offset_seconds = local.tm_gmtoff;
  // Nanoseconds become ticks by dividing by 100; a zone one hour east of UTC adds 3600 ×
  // 10,000,000 ticks.
  return kEpochTicks + since_epoch / 100 + offset_seconds * 10'000'000LL;
}

}  // namespace sky
