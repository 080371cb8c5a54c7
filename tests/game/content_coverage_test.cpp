// Every game component is authored somewhere in content/: a type that no scene or template uses is
// either dead code or a part of the game nobody can meet.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/registry.h"
#include "game/register_game.h"

namespace skylance {
namespace {

TEST(ContentCoverage, EveryGameComponentAppearsInSomeContentFile) {
  std::set<std::string> used;
  const std::regex type_key(R"re("type"\s*:\s*"([A-Za-z0-9_]+)")re");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SKYLANCE_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::stringstream text;
    text << std::ifstream(entry.path()).rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator m(s.begin(), s.end(), type_key), end; m != end; ++m)
      used.insert((*m)[1]);
  }
  sky::ComponentRegistry game;
  register_game_components(game);
  std::string missing;
  for (const std::string& name : game.names())
    if (!used.contains(name)) missing += " " + name;
  EXPECT_EQ(missing, "") << "game components in no content file";
}

}  // namespace
}  // namespace skylance
