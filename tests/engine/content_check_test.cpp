// Checking a whole content folder: the build list's rules, scenes and their included template
// files, every error once, and the printed report.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "content_test_support.h"
#include "engine/content/content_check.h"

namespace sky {
namespace {

using content_test::TempDir;

// Each test lays out files in a temporary folder, usually starting from write_clean and
// overwriting some of them, then runs check_content and compares whole messages. GoogleTest builds
// a new fixture for each test, so no files carry over from one to the next.
class ContentFolder : public ::testing::Test {
 protected:
  // A clean folder: two scenes; Level1 includes a template file whose templates refer to a
  // template of Level1 itself, so that file is only valid as part of its scene.
  void write_clean() {
    // Paths in the build list are relative to the content folder, while an include path is
    // relative to the file that holds it: "../templates/enemies.json" in scenes/Level1.json means
    // templates/enemies.json.
    dir.write("build.json", R"({"scenes": [
      {"name": "MainMenu", "file": "scenes/MainMenu.json"},
      {"name": "Level1", "file": "scenes/Level1.json"}]})");
    dir.write("scenes/MainMenu.json", R"({"objects": [{"name": "Canvas"}]})");
    dir.write("scenes/Level1.json", R"({"include": ["../templates/enemies.json"],
      "templates": [{"name": "Explosion"}],
      "objects": [{"name": "Spawner", "components": [{"type": "Probe", "target": "#Drone"}]}]})");
    dir.write("templates/enemies.json", R"({"templates": [
      {"name": "Drone", "components": [{"type": "Probe", "target": "#Explosion"}]}]})");
  }
  std::string errors_text(const ContentCheck& c) { return join_errors(c.errors); }
  // Compares the full text, so file, line, column and wording must all match, but the order of the
  // errors does not matter. Pair it with a check of the error count, or extra errors go unnoticed.
  bool has(const ContentCheck& c, const std::string& text) {
    return std::any_of(c.errors.begin(), c.errors.end(),
                       [&](const ContentError& e) { return e.text() == text; });
  }

  TempDir dir;
  ComponentRegistry registry = content_test::test_registry();
};

TEST_F(ContentFolder, ACleanFolderPassesAndIncludedFilesAreCheckedWithTheirScene) {
  write_clean();
  const ContentCheck c = check_content(dir.path(), registry);
  EXPECT_TRUE(c.clean()) << errors_text(c);
  EXPECT_EQ(c.scenes, 2);
  // The four are build.json, the two scene files and the included enemies.json; the build list
  // itself counts as a checked file.
  EXPECT_EQ(c.files.size(), 4u);
  std::ostringstream out;
  EXPECT_EQ(print_content_check(c, out), 0);
  EXPECT_EQ(out.str(), "checked 4 files (2 scenes): no errors\n");
}

TEST_F(ContentFolder, BuildListRulesAreChecked) {
  write_clean();
  // The expected positions count from just after the opening parenthesis of the raw string,
  // indentation included. In these entries the name value starts at column 14 and the file value
  // at column 32, so reindenting the text changes the expected messages.
  const auto build = dir.write("build.json", R"({"scenes": [
    {"name": "Level1", "file": "scenes/Level1.json"},
    {"name": "MainMenu", "file": "scenes/MainMenu.json"},
    {"name": "Level1", "file": "scenes/Level1.json"},
    {"name": "Level2", "file": "scenes/Level2.json"},
    {"name": "Level3", "file": "scenes/Level3.json"}]})");
  const std::filesystem::path pipe = dir.path() / "scenes/Level3.json";
  // Opening a pipe that has no writer blocks a plain read, so the check must look at the kind of
  // file first or this test would hang. Level3.json must not exist yet, since mkfifo fails on an
  // existing path.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const ContentCheck c = check_content(dir.path(), registry);
  const std::string b = build.string();
  // One error for each broken rule: wrong first scene, duplicate entry, missing file and pipe.
  EXPECT_EQ(c.errors.size(), 4u) << errors_text(c);
  EXPECT_TRUE(
      has(c, b + ":6:32: scene 'Level3': '" + pipe.string() + "' is not a regular file (a pipe)"))
      << errors_text(c);
  EXPECT_TRUE(has(c, b + ":2:14: build index 0 is 'Level1'; it must be the scene 'MainMenu'"))
      << errors_text(c);
  EXPECT_TRUE(has(c, b + ":4:14: scene 'Level1' is listed twice (first at build index 0)"))
      << errors_text(c);
  EXPECT_TRUE(has(c, b + ":5:32: scene 'Level2': no such file '" +
                         (dir.path() / "scenes/Level2.json").string() + "'"))
      << errors_text(c);
}

TEST_F(ContentFolder, AnEmptyOrMissingBuildListIsAnError) {
  write_clean();
  const auto build = dir.write("build.json", R"({"scenes": []})");
  ContentCheck c = check_content(dir.path(), registry);
  // Exactly one error is expected, although enemies.json needs a template of Level1 and the list
  // no longer names that scene.
  ASSERT_EQ(c.errors.size(), 1u) << errors_text(c);
  EXPECT_EQ(c.errors[0].text(), build.string() +
                                    ":1:1: the build list names no scene; build index 0 must be "
                                    "the scene 'MainMenu'");
  std::filesystem::remove(build);
  c = check_content(dir.path(), registry);
  ASSERT_EQ(c.errors.size(), 1u) << errors_text(c);
  // A file that cannot be read has no line or column, so the message carries only the path.
  EXPECT_EQ(c.errors[0].text(), build.string() + ": cannot read the file");
}

TEST_F(ContentFolder, EveryBrokenFileIsReportedAndAnIncludedErrorOnce) {
  write_clean();
  // Both scenes include the broken template file now; a stray template file nobody includes is
  // checked on its own.
  dir.write("scenes/MainMenu.json", R"({"include": ["../templates/enemies.json"],
    "templates": [{"name": "Explosion"}], "objects": [{"name": "Canvas"}]})");
  // MainMenu defines its own Explosion above, so the target resolves in both scenes and the text
  // in 'count' is the only fault here. Column 65 is where the value "many" starts, not its key.
  const auto enemies = dir.write("templates/enemies.json", R"({"templates": [
    {"name": "Drone", "components": [{"type": "Probe", "count": "many", "target": "#Explosion"}]}]})");
  const auto stray =
      dir.write("templates/stray.json", R"({"templates": [{"name": "X", "tag": 3}]})");
  const ContentCheck c = check_content(dir.path(), registry);
  // The stray template file is checked as a root of its own and counts as a scene, next to the two
  // listed ones.
  EXPECT_EQ(c.scenes, 3);
  ASSERT_EQ(c.errors.size(), 2u) << errors_text(c);
  EXPECT_TRUE(
      has(c, enemies.string() + ":2:65: field 'count' of Probe expects an integer, got text"))
      << errors_text(c);
  EXPECT_TRUE(has(c, stray.string() + ":1:37: 'tag' must be text, got an integer"))
      << errors_text(c);
  std::ostringstream out;
  // The return value is 1 when there are errors, whatever their number. The report puts them one
  // per line in list order, with the summary last.
  EXPECT_EQ(print_content_check(c, out), 1);
  EXPECT_EQ(out.str(), c.errors[0].text() + "\n" + c.errors[1].text() +
                           "\nchecked 5 files (3 scenes): 2 errors\n");
}

// Instances are checked like written objects; what is wrong inside a template is listed once,
// at the template, however many scenes and instances copy it.
TEST_F(ContentFolder, InstancesAreCheckedAndTheirTemplatesErrorsListedOnce) {
  write_clean();
  // Two faults sit inside templates: the text in Gun's 'count', and a 'set' path in Ship that
  // names no child of Gun.
  const auto ships = dir.write("templates/ships.json", R"({"templates": [
    {"name": "Gun", "components": [{"type": "Probe", "count": "many"}]},
    {"name": "Ship", "children": [{"instance": "#Gun", "set": {"Barel": {}}}]}]})");
  dir.write("scenes/MainMenu.json", R"({"include": ["../templates/ships.json"],
    "objects": [{"instance": "#Ship", "name": "A"}, {"instance": "#Ship", "name": "B"}]})");
  // The misspelled 'cont' belongs to the scene's own 'set' block, so it is reported in Level1.json
  // at the key, not in the template file that defines Gun.
  const auto level = dir.write("scenes/Level1.json", R"({"include": ["../templates/ships.json",
      "../templates/enemies.json"], "templates": [{"name": "Explosion"}],
    "objects": [{"instance": "#Ship", "set": {"Gun": {"components": {"Probe": {"cont": 1}}}}}]})");
  const ContentCheck c = check_content(dir.path(), registry);
  EXPECT_EQ(c.scenes, 2);
  // The scenes create three ships, two in MainMenu and one in Level1, each with its own Gun.
  // Reporting per copy would repeat the two template errors; the third error is Level1's own.
  ASSERT_EQ(c.errors.size(), 3u) << errors_text(c);
  EXPECT_TRUE(has(c, ships.string() + ":2:63: field 'count' of Probe expects an integer, got text"))
      << errors_text(c);
  EXPECT_TRUE(
      has(c, ships.string() + ":3:64: 'set' path 'Barel': no object 'Barel' under '#Ship/Gun'"))
      << errors_text(c);
  EXPECT_TRUE(
      has(c, level.string() + ":3:80: unknown field 'cont' of Probe (did you mean 'count'?)"))
      << errors_text(c);
}

// The settings file is content too: what the game would log about it at start is listed here.
TEST_F(ContentFolder, SettingsProblemsAreListedWithTheirPlace) {
  write_clean();
  // An unknown key is reported where the key starts, column 3, and a value of the wrong type where
  // the value starts, column 26. The valid game_id adds no error.
  const auto settings = dir.write("settings.json",
                                  "{\"adverts\": {\"game_id\": \"g\",\n"
                                  "  \"lenght\": 2, \"length\": \"long\"}}");
  ContentCheck c = check_content(dir.path(), registry);
  const std::string s = settings.string();
  // The four files of the clean folder plus settings.json.
  EXPECT_EQ(c.files.size(), 5u);
  ASSERT_EQ(c.errors.size(), 2u) << errors_text(c);
  EXPECT_TRUE(has(c, s + ":2:3: adverts.lenght: unknown key (did you mean 'length'?)"))
      << errors_text(c);
  EXPECT_TRUE(has(c, s + ":2:26: adverts.length: expected a number; keeping 3")) << errors_text(c);

  // 1e400 is too large for a double, so parsing itself fails. The whole file then falls back to
  // the defaults, unlike a wrong type, which affects one setting.
  dir.write("settings.json", "{\n  \"adverts\": {\"length\": 1e400}}");
  c = check_content(dir.path(), registry);
  ASSERT_EQ(c.errors.size(), 1u) << errors_text(c);
  EXPECT_EQ(c.errors[0].text(),
            s + ":2:25: number overflow parsing '1e400'; using the default settings");

  dir.write("settings.json", "{\n  \"adverts\": {,}}");
  c = check_content(dir.path(), registry);
  ASSERT_EQ(c.errors.size(), 1u) << errors_text(c);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // pins the place of the stray comma and leaves the parser's wording open.
  EXPECT_EQ(c.errors[0].text().rfind(s + ":2:15: ", 0), 0u) << errors_text(c);
}

// The two files include each other and no scene names either, so the cycle is found only if
// unreferenced template files are checked as well. The search is for a phrase, which leaves open
// the file the cycle is reported at.
TEST_F(ContentFolder, AnIncludeCycleIsReportedEvenWhenNoSceneReachesIt) {
  write_clean();
  dir.write("templates/a.json", R"({"include": ["b.json"]})");
  dir.write("templates/b.json", R"({"include": ["a.json"]})");
  const ContentCheck c = check_content(dir.path(), registry);
  ASSERT_FALSE(c.clean());
  EXPECT_NE(errors_text(c).find("include cycle"), std::string::npos) << errors_text(c);
}

// validate_content_dir checks and prints in one call and returns the same 0 or 1 as
// print_content_check. The summary still appears with nothing checked, and a single error is
// written as "1 error".
TEST_F(ContentFolder, AMissingFolderIsAnError) {
  std::ostringstream out;
  EXPECT_EQ(validate_content_dir(dir.path() / "nowhere", registry, out), 1);
  EXPECT_EQ(out.str(), (dir.path() / "nowhere").string() +
                           ": no such content folder\nchecked 0 files (0 scenes): 1 error\n");
}

}  // namespace
}  // namespace sky
