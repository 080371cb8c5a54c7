// Reading scripted input: every action with its values, and the mistakes refused with their line
// and column before a run starts.

#include "engine/platform/input_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_file.h"

namespace {

// Feeds short scripts to the parser and checks both what a good script becomes and which message,
// at which place, a bad one gets. The helpers supply fixed rules (two axes, one button, and a
// scene check that returns an empty text for a known scene and the reason otherwise) and the file
// name in.jsonl, with which reported places begin. The tests go from the fields of single lines,
// through state carried between lines such as the time and the pointers held down, to files on
// disk. A refused script gives no result and leaves its errors in the caller's vector.
sky::ScriptRules rules() {
  return {{"Horizontal", "Vertical"}, {"Fire1"}, [](const std::string& scene) {
            return scene == "MainMenu" || scene == "2" ? "" : "no scene named '" + scene + "'";
          }};
}

// Each caller passes a new, empty vector, since the tests count the errors or look at the first
// one.
std::optional<sky::InputScript> parse(const std::string& text,
                                      std::vector<sky::ContentError>& errors) {
  return sky::parse_input_script(text, "in.jsonl", rules(), errors);
}

TEST(InputScript, ReadsEveryActionWithItsValues) {
  std::vector<sky::ContentError> errors;
  const auto script = parse(R"(// a comment line, then a blank one

{"time": 0.5, "action": "pointer_down", "id": 2, "x": 960, "y": 540.5}
{"time": 0.5, "action": "pointer_drag", "id": 2, "x": 970, "y": 540}
{"time": 0.75, "action": "pointer_up", "id": 2, "x": 980, "y": 530}  // trailing comment
{"time": 1, "action": "click", "path": "/Canvas/Play"}
{"time": 1, "action": "axis", "name": "Vertical", "value": -0.25}
{"time": 1, "action": "button", "name": "Fire1", "held": true}
{"time": 2, "action": "advert", "outcome": "skipped"}
{"time": 3, "action": "load", "scene": 2}
{"action": "load", "time": 3, "scene": "MainMenu"}
{"time": 3, "action": "screen", "width": 2337.75, "height": 1080})",
                            errors);
  // Stops here on failure, because everything below dereferences the script; the message then
  // shows the parser's own errors.
  ASSERT_TRUE(script) << sky::join_errors(errors);
  ASSERT_EQ(script->steps.size(), 10u);
  const auto& s = script->steps;
  EXPECT_EQ(s[0].action, sky::ScriptAction::pointer_down);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[0].pointer, 2);
  // Both coordinates are exact in a float, so they can be compared with ==.
  EXPECT_EQ(s[0].position, glm::vec2(960.0f, 540.5f));
  EXPECT_EQ(s[2].action, sky::ScriptAction::pointer_up);
  EXPECT_DOUBLE_EQ(s[2].time, 0.75);
  EXPECT_EQ(s[3].name, "/Canvas/Play");
  EXPECT_EQ(s[4].name, "Vertical");
  EXPECT_FLOAT_EQ(s[4].value, -0.25f);
  EXPECT_TRUE(s[5].held);
  EXPECT_EQ(s[6].outcome, sky::AdResult::skipped);
  // The script gives the build index as the number 2, and the step holds it as text, the same form
  // the scene check in the rules compares with.
  EXPECT_EQ(s[7].name, "2");
  EXPECT_EQ(s[8].name, "MainMenu");
  // This line puts "action" before "time", so the order of the keys must not matter.
  EXPECT_EQ(s[8].line, 11);
  EXPECT_EQ(s[9].action, sky::ScriptAction::screen);
  // A fractional width is kept as it is; 2337.75 is exact in a float.
  EXPECT_EQ(s[9].size, glm::vec2(2337.75f, 1080.0f));
}

TEST(InputScript, RefusesEveryBadLineWithItsPlace) {
  // Columns count from 1 and point at the offending part: in the negative time case the value -1
  // starts at column 10, while a misspelt key is reported where the key itself starts. A missing
  // key has no place of its own, so the object's start, 1:1, is given.
  const struct {
    const char* line;
    // A part of the expected message, not the whole: some rows leave out the place and others stop
    // before the message ends.
    const char* error;
  } cases[] = {
      {R"({"time": 1, "action": "click", "path": "/A"} x)", "in.jsonl:1:"},
      {R"([1, 2])", "in.jsonl:1:1: a line is one JSON object, not an array"},
      {R"({"action": "click", "path": "/A"})", "in.jsonl:1:1: missing \"time\""},
      {R"({"time": -1, "action": "click", "path": "/A"})",
       "in.jsonl:1:10: \"time\" cannot be negative"},
      {R"({"time": "soon", "action": "click", "path": "/A"})",
       "in.jsonl:1:10: \"time\" must be a number, not text"},
      {R"({"time": 1, "action": "clik", "path": "/A"})",
       "in.jsonl:1:23: unknown action 'clik' (did you mean 'click'?)"},
      {R"({"time": 1, "action": "click", "paht": "/A"})",
       "in.jsonl:1:32: unknown key 'paht' for the action 'click' (did you mean 'path'?)"},
      {R"({"time": 1, "action": "click", "path": ""})",
       "in.jsonl:1:40: \"path\" must be a non-empty text"},
      {R"({"time": 1, "action": "pointer_down", "id": -1, "x": 0, "y": 0})",
       "in.jsonl:1:45: \"id\" must be a whole number from 0, not -1"},
      {R"({"time": 1, "action": "pointer_down", "id": 0, "x": 0})", "missing \"y\""},
      // Positions are 32-bit reals: a double beyond their range would become infinity.
      {R"({"time": 1, "action": "pointer_down", "id": 0, "x": 1e39, "y": 0})",
       "in.jsonl:1:53: \"x\" must be a number within +-3.4e38 (a 32-bit real), not 1e+39"},
      {R"({"time": 1, "action": "pointer_down", "id": 0, "x": 0, "y": -3.5e38})",
       "\"y\" must be a number within +-3.4e38 (a 32-bit real), not -3.5e+38"},
      {R"({"time": 1, "action": "pointer_down", "id": 0, "x": 1e309, "y": 0})",
       "in.jsonl:1:53: number overflow parsing '1e309'"},
      {R"({"time": 1, "action": "axis", "name": "Turn", "value": 0})",
       "in.jsonl:1:39: no axis named 'Turn' is declared in the settings (declared: Horizontal, "
       "Vertical)"},
      {R"({"time": 1, "action": "axis", "name": "Vertical", "value": 2})",
       "\"value\" of an axis lies between -1 and 1"},
      {R"({"time": 1, "action": "button", "name": "Jump", "held": true})",
       "no button named 'Jump'"},
      {R"({"time": 1, "action": "button", "name": "Fire1", "held": 1})",
       "\"held\" must be true or false"},
      {R"({"time": 1, "action": "advert", "outcome": "watched"})",
       "an advert's outcome is finished, skipped or failed, not 'watched'"},
      {R"({"time": 1, "action": "load", "scene": "Nowhere"})", "in.jsonl:1:40: no scene named"},
      {R"({"time": 1, "action": "load", "scene": -2})", "\"scene\" is a scene name, build index"},
      {R"({"time": 0, "action": "screen", "width": 1920})", "missing \"height\""},
      {R"({"time": 0, "action": "screen", "width": 10, "height": 1080})",
       "in.jsonl:1:42: \"width\" of a screen lies between 16 and 16384, not 10"},
      {R"({"time": 0, "action": "screen", "width": 1920, "height": 1e6})",
       "\"height\" of a screen lies between 16 and 16384, not 1e+06"},
  };
  for (const auto& c : cases) {
    // Adds the script line to any failure below, as the checks alone would not tell which row
    // failed.
    SCOPED_TRACE(c.line);
    std::vector<sky::ContentError> errors;
    EXPECT_FALSE(parse(c.line, errors));
    // Guards errors[0] on the next line.
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared, so a row says nothing about further errors from the same
    // line.
    EXPECT_NE(errors[0].text().find(c.error), std::string::npos) << errors[0].text();
  }
}

TEST(InputScript, FollowsTimeAndFingersThroughTheFile) {
  // Each line here is well formed by itself and becomes wrong only through what came before it, or
  // did not. Equal times are no fault: the last script has three lines at time 0 and is refused
  // only for its second pointer_up, as the first one had already released pointer 1.
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"{\"time\": 2, \"action\": \"click\", \"path\": \"/A\"}\n"
       "{\"time\": 1, \"action\": \"click\", \"path\": \"/A\"}",
       "in.jsonl:2: \"time\" goes back: 1 s after 2 s on an earlier line"},
      {"{\"time\": 0, \"action\": \"pointer_drag\", \"id\": 0, \"x\": 0, \"y\": 0}",
       "in.jsonl:1: pointer 0 is not down"},
      {"{\"time\": 0, \"action\": \"pointer_down\", \"id\": 1, \"x\": 0, \"y\": 0}\n"
       "{\"time\": 0, \"action\": \"pointer_down\", \"id\": 1, \"x\": 0, \"y\": 0}",
       "in.jsonl:2: pointer 1 is already down"},
      {"{\"time\": 0, \"action\": \"pointer_down\", \"id\": 1, \"x\": 0, \"y\": 0}\n"
       "{\"time\": 0, \"action\": \"pointer_up\", \"id\": 1, \"x\": 0, \"y\": 0}\n"
       "{\"time\": 0, \"action\": \"pointer_up\", \"id\": 1, \"x\": 0, \"y\": 0}",
       "in.jsonl:3: pointer 1 is not down"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    std::vector<sky::ContentError> errors;
    EXPECT_FALSE(parse(c.script, errors));
    ASSERT_EQ(errors.size(), 1u);
    // The whole text must match here, unlike in the single-line cases. These errors name a line
    // but no column.
    EXPECT_EQ(errors[0].text(), c.error);
  }
}

TEST(InputScript, ListsEveryBadLineAndReadsNoFileThatIsMissing) {
  std::vector<sky::ContentError> errors;
  EXPECT_FALSE(
      parse("{\"time\": 1}\n{\"time\": 1, \"action\": \"click\", \"path\": \"/A\"}\n[]", errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].pos.line, 1);
  EXPECT_EQ(errors[1].pos.line, 3);
}

TEST(InputScript, AFileThatCannotBeReadIsNamedWithTheReason) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("skylance-input-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // A sparse file: its size is over the limit without writing 16 MiB.
  const std::filesystem::path large = dir / "large.jsonl";
  // The temporary stream closes at the end of this statement, so the file exists with its one byte
  // written before it is resized; resize_file does not create a file.
  std::ofstream(large).put('{');
  // One byte over the limit, the smallest size that must be refused.
  std::filesystem::resize_file(large, sky::kMaxContentFileBytes + 1);
  // Owned strings rather than char pointers, because the paths are put together at run time and
  // pointers into those temporaries would dangle.
  const struct {
    std::string file;
    std::string error;
  } cases[] = {
      {"/no/such/script.jsonl", "/no/such/script.jsonl: cannot read the input file"},
      {dir.string(), dir.string() + ": cannot read the input file: not a regular file (a folder)"},
      {large.string(), large.string() + ": cannot read the input file: larger than 16 MiB, the "
                                        "most an input file may hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<sky::ContentError> errors;
    // Each of these fails before any line is parsed, so the message begins with the path alone,
    // without a line or column, and there is exactly one error.
    EXPECT_FALSE(sky::read_input_script(c.file, rules(), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text(), c.error);
  }
  // Removes the folder together with the large file in it.
  std::filesystem::remove_all(dir);
}

}  // namespace
