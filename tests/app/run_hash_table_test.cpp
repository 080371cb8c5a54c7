// Every shipped scene, flown by the autopilot (the menu left alone) with seeds 1 to 5, ends in the
// state hash recorded here. The same table holds for every compiler and platform: a build whose
// hash differs plays a different game from the same seed. A change of behaviour that is meant
// updates its rows, with the reason in the commit that does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/runner.h"

namespace {

struct HashCase {
  const char* scene;
  uint64_t seed;
  const char* hash;
};

void PrintTo(const HashCase& c, std::ostream* os) {
  *os << c.scene << " seed " << c.seed;
}

// Regenerate with scripts/scene_hashes.sh after a change that is meant to alter play.
const HashCase kCases[] = {
#include "run_hash_table.inc"
};

// The JSON report of `skylance run` on a scene of the shipped content, or on a scene file.
nlohmann::json run_report(const std::string& scene, uint64_t seed, double seconds = 0) {
  skylance_app::RunOptions options;
  options.content_dir = SKYLANCE_CONTENT_DIR;
  options.scene = scene;
  options.seed = seed;
  if (seconds > 0) options.seconds = seconds;
  options.json = true;
  options.quiet = true;
  std::ostringstream out, err;
  EXPECT_EQ(skylance_app::run_scene(options, out, err), skylance_app::kRunOk) << err.str();
  return nlohmann::json::parse(out.str(), nullptr, false);
}

class SceneHash : public testing::TestWithParam<HashCase> {};

TEST_P(SceneHash, MatchesTheRecordedRun) {
  const HashCase& c = GetParam();
  const nlohmann::json report = run_report(c.scene, c.seed);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report.value("state_hash", ""), c.hash)
      << c.scene << " seed " << c.seed << " ended " << report.value("outcome", "?") << " after "
      << report.value("game_seconds", 0.0) << " s";
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, SceneHash, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HashCase>& info) {
                           return std::string(info.param.scene) + "_seed" +
                                  std::to_string(info.param.seed);
                         });

// A reference counts by what it names, not by the slot its target happens to have: a scene
// that builds one more template first (which moves every slot) hashes the same, and a reference
// to another object does not.
TEST(SceneHashReferences, CountByTheirTargetNotTheirSlot) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skylance-hash-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto scene = [&](const std::string& name, const std::string& spare, const std::string& target) {
    std::ofstream(dir / (name + ".json"))
        << R"({"templates": [)" << spare << R"({"name": "Shot", "components": [{"type": "Label"}]}],
      "objects": [{"name": "A", "components": [{"type": "Label"}]}, {"name": "B"},
        {"name": "Go", "components": [{"type": "Button", "on_click": [
          {"target": ")"
        << target << R"(", "component": "Label", "operation": "set_text",
           "argument": "x"},
          {"target": "#Shot", "component": "Label", "operation": "set_text", "argument": "x"}]},
          {"type": "Label"}]}]})";
    return (dir / (name + ".json")).string();
  };
  const std::string spare = R"({"name": "Spare", "children": [{"name": "Part"}]}, )";
  const auto hash = [](const std::string& file) {
    return run_report(file, 1, 0.1).value("state_hash", "");
  };
  const std::string plain = hash(scene("plain", "", "/Go"));
  EXPECT_EQ(hash(scene("plain", spare, "/Go")), plain);
  EXPECT_NE(hash(scene("plain", "", "/A")), plain);
  std::filesystem::remove_all(dir);
}

}  // namespace
