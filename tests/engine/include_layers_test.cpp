// The engine's folders form layers, and includes only point down them or across one layer of
// parts: compat and log at the bottom, math on compat; core (objects, components, the tick) on
// them; the parts
// (physics, store, content, services, widgets, audio, drawing, effects, platform) on core; the
// World, which owns physics, store, scene loading and services, on the parts; the test harness
// on the World. This test reads every engine source and fails on an include that runs back up,
// naming the file, the line and the rule it breaks; an engine folder with no place in the order
// fails too, so a new one is given its place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int, std::less<>> kLayerOf = {
    {"compat", 0}, {"log", 0},     {"math", 1},     {"core", 2},  {"physics", 3},
    {"store", 3},  {"content", 3}, {"services", 3}, {"ui", 3},    {"audio", 3},
    {"render", 3}, {"fx", 3},      {"platform", 3}, {"world", 4}, {"testing", 5},
};
// The folders under src/ besides the engine: the engine never includes them.
const char* const kAboveEngine[] = {"game/", "app/", "render/", "host/", "desktop/", "web/"};

std::optional<int> layer_of(const std::string& folder) {
  auto it = kLayerOf.find(folder);
  return it == kLayerOf.end() ? std::nullopt : std::optional<int>(it->second);
}

// Why `file` (a path under src/engine, "core/object.cpp") may not include `target` (as written
// in the include, "engine/physics/physics.h"); empty when it may.
std::string broken_rule(const std::string& file, const std::string& target) {
  const std::string folder = file.substr(0, file.find('/'));
  const std::optional<int> from = layer_of(folder);
  if (!from) return "engine/" + folder + "/ has no place in the layer order";
  if (target.rfind("engine/", 0) != 0) {
    for (const char* above : kAboveEngine)
      if (target.rfind(above, 0) == 0) return "the engine includes nothing outside it";
    return "";  // a library's header
  }
  const std::string rest = target.substr(7);
  const std::string to_folder = rest.substr(0, rest.find('/'));
  const std::optional<int> to = layer_of(to_folder);
  if (!to) return "engine/" + to_folder + "/ has no place in the layer order";
  // Up to core, each folder is a layer of its own; the parts above may use one another.
  if (*from <= 2 && *to == *from && to_folder != folder)
    return "engine/" + folder + "/ includes only its own folder and those below it";
  if (*to > *from)
    return "engine/" + folder + "/ (layer " + std::to_string(*from) + ") includes engine/" +
           to_folder + "/ (layer " + std::to_string(*to) + ") above it";
  return "";
}

// Every include of a source text: its line and what it names.
std::vector<std::pair<int, std::string>> includes_of(const std::string& text) {
  static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::vector<std::pair<int, std::string>> out;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::smatch m;
    if (std::regex_search(line, m, include)) out.emplace_back(n, m[1]);
  }
  return out;
}

TEST(IncludeLayerRule, AllowsDownAndAcrossAndRefusesUp) {
  struct Case {
    const char* file;
    const char* target;
    bool allowed;
  };
  const Case cases[] = {
      {"core/object_world.h", "engine/core/component.h", true},
      {"core/object.cpp", "engine/math/math.h", true},
      {"core/object_world.h", "engine/log/log.h", true},
      {"core/routine.h", "engine/compat/coroutine.h", true},
      {"core/registry.cpp", "engine/physics/collider.h", false},
      {"core/object_world.cpp", "engine/world/world.h", false},
      {"core/object_world.cpp", "engine/store/pref_store.h", false},
      {"math/math.cpp", "engine/core/handle.h", false},
      {"math/math.cpp", "engine/compat/bit_cast.h", true},
      {"compat/charconv.cpp", "engine/math/math.h", false},
      {"log/log.cpp", "engine/compat/threads.h", false},
      {"physics/collider.cpp", "engine/core/object_world.h", true},
      {"audio/audio_source.cpp", "engine/platform/missing_service.h", true},
      {"physics/collider.cpp", "engine/world/world.h", false},
      {"content/scene_manager.cpp", "engine/world/world.h", false},
      {"ui/button.cpp", "engine/testing/harness.h", false},
      {"world/world.cpp", "engine/physics/physics.h", true},
      {"testing/harness.h", "engine/world/world.h", true},
      {"content/loader.cpp", "game/register_game.h", false},
      {"render/mesh.cpp", "render/world_renderer.h", false},
      {"core/object.cpp", "glm/gtc/quaternion.hpp", true},
      {"store/sqlite_calls.cpp", "sqlite3.h", true},
      {"gizmos/x.cpp", "engine/core/object.h", false},
      {"core/object.cpp", "engine/gizmos/x.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(broken_rule(c.file, c.target).empty(), c.allowed) << c.file << " -> " << c.target;
  EXPECT_EQ(broken_rule("physics/collider.cpp", "engine/world/world.h"),
            "engine/physics/ (layer 3) includes engine/world/ (layer 4) above it");
}

TEST(IncludeLayerRule, ReadsEachIncludeWithItsLine) {
  const auto found = includes_of(
      "// #include \"engine/world/world.h\" (a comment)\n"
      "#include <vector>\n\n"
      "  #  include \"engine/core/object.h\"\n"
      "int include = 0;\n");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], (std::pair<int, std::string>{2, "vector"}));
  EXPECT_EQ(found[1], (std::pair<int, std::string>{4, "engine/core/object.h"}));
}

TEST(IncludeLayers, NoEngineSourceIncludesUpTheLayerOrder) {
  const fs::path engine = fs::path(SKYLANCE_SOURCE_DIR) / "src" / "engine";
  int files = 0;
  std::ostringstream report;
  for (const auto& entry : fs::recursive_directory_iterator(engine)) {
    const fs::path& p = entry.path();
    if (p.extension() != ".cpp" && p.extension() != ".h") continue;
    const std::string rel = fs::relative(p, engine).generic_string();
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    ++files;
    for (const auto& [line, target] : includes_of(text.str()))
      if (const std::string rule = broken_rule(rel, target); !rule.empty())
        report << "src/engine/" << rel << ":" << line << ": " << target << ": " << rule << "\n";
  }
  EXPECT_GT(files, 150) << "the engine's sources were not found under " << engine;
  EXPECT_EQ(report.str(), "") << "includes that run back up the layers:\n" << report.str();
}

}  // namespace
