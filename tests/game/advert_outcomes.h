#pragma once
// The advert outcomes that pay nothing, with the level and line the game logs for each: the
// shop's free coins and the mission's offers say the same.

#include "engine/log/log.h"
#include "engine/platform/ad_service.h"

namespace skylance::advert_test {

struct UnpaidAdvert {
  sky::AdResult outcome;
  sky::LogLevel level;
  const char* line;
};

inline constexpr UnpaidAdvert kUnpaidAdverts[] = {
    {sky::AdResult::skipped, sky::LogLevel::info, "The ad was skipped before reaching the end."},
    {sky::AdResult::failed, sky::LogLevel::error, "The ad failed to be shown."},
};

}  // namespace skylance::advert_test
