#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/store/failure_report.h"

namespace sky {
namespace {

using namespace std::chrono_literals;

// One attempt of the store's commit and what the log should get for it.
struct Attempt {
  int at_s;  // seconds since the first attempt
  bool works;
  std::optional<int64_t> logged;  // a failure line, with the failures since the last one
  bool works_again = false;       // a "saved again" line
};

TEST(FailureReportTest, LogsTheStartAndEndOfARunAtMostOncePerInterval) {
  struct Case {
    const char* shows;
    std::vector<Attempt> attempts;
  };
  const Case cases[] = {
      {"a long run of failures is one line, and its end another",
       {{0, false, 1}, {1, false, {}}, {40, false, {}}, {41, true, {}, true}, {42, true, {}}}},
      {"failing and working in turn within the interval: one pair",
       {{0, false, 1},
        {1, true, {}, true},
        {2, false, {}},
        {3, true, {}},
        {4, false, {}},
        {5, true, {}}}},
      {"after the interval a new run is logged with the failures not reported",
       {{0, false, 1},
        {1, true, {}, true},
        {10, false, {}},
        {11, true, {}},
        {31, false, 2},
        {32, true, {}, true}}},
      {"success with no failure before says nothing", {{0, true, {}}, {1, false, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    FailureReport report(30s);
    const auto start = FailureReport::Clock::time_point{} + 1000s;
    for (const Attempt& a : c.attempts) {
      SCOPED_TRACE("at " + std::to_string(a.at_s) + " s");
      if (a.works) {
        EXPECT_EQ(report.succeeded(), a.works_again);
      } else {
        EXPECT_EQ(report.failed(start + std::chrono::seconds(a.at_s)), a.logged);
      }
    }
  }
}

}  // namespace
}  // namespace sky
