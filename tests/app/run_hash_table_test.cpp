// Every shipped scene, flown by the autopilot (the menu left alone) with seeds 1 to 5, ends in the
// state hash recorded here. The same table holds for every compiler and platform: a build whose
// hash differs plays a different game from the same seed. A change of behaviour that is meant
// updates its rows, with the reason in the commit that does.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/runner.h"

namespace {

struct HashCase {
  const char* scene;
  uint64_t seed;
  const char* hash;
};

// Regenerate with scripts/scene_hashes.sh after a change that is meant to alter play.
const HashCase kCases[] = {
#include "run_hash_table.inc"
};

class SceneHash : public testing::TestWithParam<HashCase> {};

TEST_P(SceneHash, MatchesTheRecordedRun) {
  const HashCase& c = GetParam();
  skylance_app::RunOptions options;
  options.content_dir = SKYLANCE_CONTENT_DIR;
  options.scene = c.scene;
  options.seed = c.seed;
  options.json = true;
  options.quiet = true;
  std::ostringstream out, err;
  ASSERT_EQ(skylance_app::run_scene(options, out, err), skylance_app::kRunOk) << err.str();
  const nlohmann::json report = nlohmann::json::parse(out.str(), nullptr, false);
  ASSERT_TRUE(report.is_object()) << out.str();
  EXPECT_EQ(report.value("state_hash", ""), c.hash)
      << c.scene << " seed " << c.seed << " ended " << report.value("outcome", "?") << " after "
      << report.value("game_seconds", 0.0) << " s";
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, SceneHash, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HashCase>& info) {
                           return std::string(info.param.scene) + "_seed" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace
