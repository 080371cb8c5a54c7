// Content written to hurt the reader: nesting far past any authored scene, objects tens of
// thousands wide, instances that multiply or nest without end, includes that name a device, a
// pipe or a folder, and files too large to be scenes. Each is refused with an error naming the file
// and the place, or read correctly, and never crashes or hangs the game; the deep cases also on the
// 1 MB stack of a phone's loading thread. The files are generated here, not checked in.

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "content_test_support.h"
#include "engine/content/instance_expander.h"
#include "engine/content/loader.h"
#include "engine/content/scene_manager.h"
#include "engine/log/log.h"
#include "engine/world/world.h"

namespace sky {
namespace {

using content_test::TempDir;
namespace fs = std::filesystem;

std::string repeat(std::string_view s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The offset of the first '[' or '{' that opens a value deeper than `depth` (the generated texts
// hold no brackets inside strings).
size_t first_open_past(std::string_view text, int depth) {
  int level = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '[' || text[i] == '{') {
      if (++level > depth) return i;
    } else if (text[i] == ']' || text[i] == '}') {
      --level;
    }
  }
  return std::string_view::npos;
}

const std::string kChainHead = R"({"objects": [)";
const std::string kChainLink = R"({"name": "N", "children": [)";

// `depth` objects, each the only child of the one before; the deepest carries a Probe.
std::string object_chain(size_t depth) {
  return kChainHead + repeat(kChainLink, depth - 1) +
         R"({"name": "N", "components": [{"type": "Probe"}]})" + repeat("]}", depth - 1) + "]}";
}

// A scene whose key "junk", unknown to scenes, holds `depth` arrays, each inside the one before.
std::string array_chain_under_unknown_key(size_t depth) {
  return R"({"objects": [], "junk": )" + repeat("[", depth) + repeat("]", depth) + "}";
}

// Runs `fn` on a thread with a 1 MB stack, the stack of a loading thread on a phone.
void on_small_stack(const std::function<void()>& fn) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 1u << 20), 0);
  pthread_t thread;
  auto body = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&fn)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

class HostileContent : public ::testing::Test {
 protected:
  // Prepares the text on a small stack and returns the errors.
  std::vector<ContentError> errors_of(const std::string& text) {
    std::vector<ContentError> errors;
    on_small_stack([&] { prepare_scene_text(text, "deep.json", dir.path(), registry, errors); });
    return errors;
  }
  std::vector<ContentError> errors_of_file(const fs::path& file) {
    std::vector<ContentError> errors;
    EXPECT_FALSE(prepare_scene(file, registry, errors));
    return errors;
  }

  TempDir dir;
  ComponentRegistry registry = content_test::test_registry();
};

// --- nesting ---------------------------------------------------------------------------------

struct DeepCase {
  const char* name;
  std::string text;
  size_t at;            // byte offset of the value the one error points at (all on line 1)
  const char* message;  // a part of its message
};

TEST_F(HostileContent, NestingPastTheLimitsIsOneErrorAtTheValueThatGoesTooDeep) {
  const std::string arrays = array_chain_under_unknown_key(100000);
  const std::string deep_objects = object_chain(5000);
  const std::string one_too_many = object_chain(kMaxObjectDepth + 1);
  const DeepCase cases[] = {
      {"arrays under an unknown key", arrays, first_open_past(arrays, kMaxJsonDepth),
       "arrays and objects nest deeper than 256 levels"},
      {"objects past the JSON limit", deep_objects, first_open_past(deep_objects, kMaxJsonDepth),
       "arrays and objects nest deeper than 256 levels"},
      {"objects past the object limit", one_too_many,
       kChainHead.size() + kMaxObjectDepth * kChainLink.size(),
       "objects nest deeper than 100 levels"},
  };
  for (const DeepCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ContentError> errors = errors_of(c.text);
    ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
    EXPECT_EQ(errors[0].text().substr(0, 10), "deep.json:");
    EXPECT_EQ(errors[0].pos, (SourcePos{1, static_cast<int>(c.at) + 1})) << errors[0].text();
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].text();
  }
}

TEST_F(HostileContent, NestingAtTheLimitsIsReadBuiltAndTornDownOnASmallStack) {
  // The deepest arrays a file may hold are only an unknown key.
  const std::vector<ContentError> errors =
      errors_of(array_chain_under_unknown_key(static_cast<size_t>(kMaxJsonDepth - 1)));
  ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
  EXPECT_NE(errors[0].message.find("unknown key 'junk'"), std::string::npos) << errors[0].text();

  // The deepest objects a scene may hold load, build and go away again.
  size_t objects = 0;
  std::string deepest;
  std::vector<ContentError> chain_errors;
  on_small_stack([&] {
    std::optional<PreparedScene> prepared = prepare_scene_text(
        object_chain(kMaxObjectDepth), "deep.json", dir.path(), registry, chain_errors);
    if (!prepared) return;
    World world;
    build_scene(*prepared, world);
    objects = world.object_count();
    if (auto* probe = world.find_component<content_test::Probe>()) deepest = probe->object().path();
  });
  EXPECT_TRUE(chain_errors.empty()) << join_errors(chain_errors);
  EXPECT_EQ(objects, static_cast<size_t>(kMaxObjectDepth));
  EXPECT_EQ(deepest, "N" + repeat("/N", kMaxObjectDepth - 1));
}

TEST_F(HostileContent, IncludesNestedPastTheLimitAreRefusedAtTheIncludeTooMany) {
  // f1 includes f2, which includes f3, ...: the scene file is level 1.
  const int files = kMaxIncludeDepth + 5;
  for (int i = 1; i < files; ++i)
    dir.write("f" + std::to_string(i) + ".json",
              "{\"include\": [\"f" + std::to_string(i + 1) + ".json\"]}");
  dir.write("f" + std::to_string(files) + ".json", "{}");
  const std::vector<ContentError> errors = errors_of_file(dir.path() / "f1.json");
  ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
  EXPECT_EQ(errors[0].text(),
            (dir.path() / ("f" + std::to_string(kMaxIncludeDepth) + ".json")).string() +
                ":1:14: includes nest deeper than 32 files here, the most a "
                "scene may hold");
}

// --- width -----------------------------------------------------------------------------------

TEST_F(HostileContent, WideObjectsFindTheOneRepeatFarFromItsFirst) {
  // Wide enough for the hashed lookups; benchmarks time wider ones.
  const int wide = 10000;
  const std::string last = std::to_string(wide + 1);
  std::string keys = "{";
  for (int i = 0; i < wide; ++i) keys += "\"k" + std::to_string(i) + "\": 0,\n";
  keys += "\"k17\": 1}";
  std::vector<ContentError> errors;
  EXPECT_TRUE(parse_json(keys, "wide.json", errors));
  ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
  EXPECT_EQ(errors[0].text(),
            "wide.json:" + last + ":1: key 'k17' appears twice in this object (first at line 18)");

  std::string siblings = R"({"objects": [{"name": "Root", "children": [)";
  for (int i = 0; i < wide; ++i) siblings += "\n{\"name\": \"C" + std::to_string(i) + "\"},";
  siblings += "\n{\"name\": \"C9990\"}]}]}";
  errors.clear();
  EXPECT_FALSE(prepare_scene_text(siblings, "wide.json", dir.path(), registry, errors));
  ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
  EXPECT_EQ(errors[0].text(), "wide.json:" + std::to_string(wide + 2) +
                                  ":1: duplicate object name 'C9990' under '/Root' (first at "
                                  "line 9992)");
}

// --- instances -------------------------------------------------------------------------------

// Template "T<level>" holds ten instances of "T<level - 1>", each entry on a line of its own;
// "T1" holds ten plain children. The scene is one instance of the top level.
std::string multiplying(int levels, std::vector<int>& entry_lines) {
  std::string text = "{\"templates\": [\n{\"name\": \"T1\", \"children\": [";
  for (int i = 0; i < 10; ++i)
    text += std::string(i ? ", " : "") + "{\"name\": \"C" + std::to_string(i) + "\"}";
  text += "]}";
  int line = 2;
  for (int level = 2; level <= levels; ++level) {
    text += ",\n{\"name\": \"T" + std::to_string(level) + "\", \"children\": [";
    ++line;
    for (int i = 0; i < 10; ++i) {
      text += std::string(i ? "," : "") + "\n{\"instance\": \"#T" + std::to_string(level - 1) +
              "\", \"name\": \"I" + std::to_string(i) + "\"}";
      entry_lines.push_back(++line);
    }
    text += "]}";
  }
  return text + "],\n\"objects\": [{\"instance\": \"#T" + std::to_string(levels) + "\"}]}";
}

TEST_F(HostileContent, InstancesThatMultiplyPastTheLimitAreOneErrorWhereTheyGoOver) {
  // Level n is 10 copies of level n - 1 (11, 111, 1111, ... objects): levels 2 to 4 make 12,330
  // objects in their templates, so the eighth copy of level 4 (11,111 objects) in level 5 goes
  // past 100,000; nothing past it is copied or reported.
  std::vector<int> lines;
  const std::vector<ContentError> errors = errors_of(multiplying(7, lines));
  ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
  EXPECT_EQ(errors[0].pos, (SourcePos{lines[3 * 10 + 7], 14})) << errors[0].text();
  EXPECT_EQ(errors[0].message, "instances make more than " + std::to_string(kMaxInstanceObjects) +
                                   " objects in this scene here, the most a scene may hold");
}

// Template "T<i>" holds an instance of "T<i + 1>", `depth` objects down; the last holds none.
std::string instance_chain(int templates, int depth, bool reversed) {
  std::vector<std::string> entries;
  for (int i = 1; i <= templates; ++i) {
    const std::string inner = i < templates ? "{\"instance\": \"#T" + std::to_string(i + 1) + "\"}"
                                            : "{\"name\": \"End\"}";
    entries.push_back("{\"name\": \"T" + std::to_string(i) + "\", \"children\": [" +
                      repeat(kChainLink, depth - 2) + inner + repeat("]}", depth - 2) + "]}");
  }
  if (reversed) std::reverse(entries.begin(), entries.end());
  std::string text = "{\"templates\": [";
  for (const std::string& e : entries) text += (&e == &entries[0] ? "\n" : ",\n") + e;
  return text + "]}";
}

TEST_F(HostileContent, TemplatesNestedThroughInstancesPastTheLimitAreOneError) {
  // In file order the chain is followed 32 templates deep; written backwards each template is
  // expanded before the one holding it, and the 33rd level is refused all the same.
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "written backwards" : "in file order");
    const std::vector<ContentError> errors =
        errors_of(instance_chain(kMaxInstanceDepth + 8, 2, reversed));
    ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
    EXPECT_NE(errors[0].message.find("templates nest more than 32 deep here through instances"),
              std::string::npos)
        << errors[0].text();
  }
  EXPECT_TRUE(errors_of(instance_chain(kMaxInstanceDepth, 2, false)).empty());
}

TEST_F(HostileContent, CopiesDeeperThanTheObjectLimitAreRefusedOnASmallStack) {
  // Each of 32 templates holds the next 99 objects down: expanding follows the whole chain, and
  // every copy would go past 100 levels.
  const std::vector<ContentError> errors =
      errors_of(instance_chain(kMaxInstanceDepth, kMaxObjectDepth - 1, false));
  ASSERT_EQ(errors.size(), static_cast<size_t>(kMaxInstanceDepth - 1)) << join_errors(errors);
  for (const ContentError& e : errors)
    EXPECT_NE(e.message.find("here nests objects deeper than 100 levels"), std::string::npos)
        << e.text();

  // A copy that reaches exactly the limit is built.
  size_t objects = 0;
  std::vector<ContentError> built_errors;
  on_small_stack([&] {
    const std::string chain = object_chain(kMaxObjectDepth);
    std::optional<PreparedScene> prepared = prepare_scene_text(
        R"({"templates": [)" +
            chain.substr(kChainHead.size(), chain.size() - kChainHead.size() - 2) +
            R"(], "objects": [{"instance": "#N", "name": "Copy"}]})",
        "deep.json", dir.path(), registry, built_errors);
    if (!prepared) return;
    World world;
    build_scene(*prepared, world);
    objects = world.object_count();
  });
  EXPECT_TRUE(built_errors.empty()) << join_errors(built_errors);
  EXPECT_EQ(objects, 2u * kMaxObjectDepth);
}

// --- files that are no content ---------------------------------------------------------------

struct FileCase {
  const char* name;
  std::function<fs::path(const TempDir&)> make;  // the file to include; made in the folder
  const char* message;                           // what follows "included file '<path>' "
};

TEST_F(HostileContent, IncludesOfWhatIsNoRegularFileAreRefusedUnread) {
  const FileCase cases[] = {
      {"a device that never ends", [](const TempDir&) { return fs::path("/dev/zero"); },
       "is not a regular file (a device)"},
      {"a pipe nobody writes to",
       [](const TempDir& d) {
         const fs::path p = d.path() / "pipe.json";
         EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
         return p;
       },
       "is not a regular file (a pipe)"},
      {"a folder",
       [](const TempDir& d) {
         fs::create_directories(d.path() / "folder.json");
         return d.path() / "folder.json";
       },
       "is not a regular file (a folder)"},
      {"a file one byte too large",
       [](const TempDir& d) {
         const fs::path p = d.write("huge.json", "{}");
         fs::resize_file(p, kMaxContentFileBytes + 1);
         return p;
       },
       "is larger than 16 MiB, the most a content file may hold"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = c.make(dir);
    const fs::path scene = dir.write("scene.json", "{\"include\": [\"" + target.string() + "\"]}");
    const std::vector<ContentError> errors = errors_of_file(scene);
    ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
    EXPECT_EQ(errors[0].text(),
              scene.string() + ":1:14: included file '" + target.string() + "' " + c.message);
  }
}

TEST_F(HostileContent, AFileOfTheLargestSizeIsStillRead) {
  // Its zeros are what the parser then refuses: the size was allowed.
  const fs::path p = dir.write("big.json", "{}");
  fs::resize_file(p, kMaxContentFileBytes);
  const std::vector<ContentError> errors = errors_of_file(p);
  ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
  EXPECT_EQ(errors[0].pos, (SourcePos{1, 3})) << errors[0].text();
  EXPECT_EQ(errors[0].message.find("larger"), std::string::npos) << errors[0].text();
}

TEST_F(HostileContent, AScenePipeInTheBuildListIsRefusedWhenLoaded) {
  const fs::path pipe = dir.path() / "Level.json";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  World world;
  LogCapture log(world.log());
  world.set_scenes(std::make_unique<SceneManager>(world, content_test::test_registry(),
                                                  std::vector<BuildEntry>{{"Level", pipe, {}, {}}},
                                                  SceneManagerOptions{}));
  EXPECT_FALSE(world.scenes().load("Level"));
  EXPECT_TRUE(log.contains(LogLevel::error, "scene 'Level' not loaded, 1 error:\n" + pipe.string() +
                                                ": not a regular file (a pipe)"));
}

}  // namespace
}  // namespace sky
