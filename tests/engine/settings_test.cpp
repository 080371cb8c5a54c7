// The settings file: values read, and every kind of mistake reported with file, line, column and
// what, with the defaults kept for what was wrong and nothing else lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/log.h"
#include "engine/platform/settings.h"

namespace sky {
namespace {

// Both comment forms inside the raw string must be skipped without an error. The numbers compare
// exactly because each, like 1.5, has an exact float form.
TEST(Settings, ReadsEverySectionWithCommentsAllowed) {
  std::vector<ContentError> errors;
  const Settings s = parse_settings(R"({
    // the advert service
    "adverts": {"game_id": "abc", "test_mode": true, "ready_delay": 1.5, "length": 30,
                "outcome": "skipped"},
    "audio": {"default_clip_length": 2, "clips": {"Theme": 90}, "mixer": {"volume": -5}},
    "display": {"resolutions": [{"width": 800, "height": 600}],
                "resolution": {"width": 800, "height": 600, "full_screen": true},
                "quality_levels": ["Low", "High"], "quality_level": 1, "target_frame_rate": 30},
    /* names the game reads */
    "input": {"axes": ["Steer"], "buttons": ["Fire1", "Jump"]}
  })",
                                    "settings.json", errors);
  EXPECT_TRUE(errors.empty()) << join_errors(errors);
  EXPECT_EQ(s.adverts.game_id, "abc");
  EXPECT_TRUE(s.adverts.test_mode);
  EXPECT_EQ(s.adverts.ready_delay, 1.5f);
  EXPECT_EQ(s.adverts.length, 30.0f);
  EXPECT_EQ(s.adverts.outcome, AdResult::skipped);
  EXPECT_EQ(s.audio.default_clip_length, 2.0f);
  EXPECT_EQ(s.audio.clips.at("Theme"), 90.0f);
  EXPECT_EQ(s.audio.mixer.at("volume"), -5.0f);
  ASSERT_EQ(s.display.resolutions.size(), 1u);
  // The listed entry gives just width and height, so full_screen false and the final 60 are filled
  // in by the parser. The chosen resolution below sets full_screen as well and still gets its 60
  // that way.
  EXPECT_EQ(s.display.resolutions[0], (Resolution{800, 600, false, 60}));
  EXPECT_EQ(s.display.resolution, (Resolution{800, 600, true, 60}));
  EXPECT_EQ(s.display.quality_levels, (std::vector<std::string>{"Low", "High"}));
  EXPECT_EQ(s.display.quality_level, 1);
  EXPECT_EQ(s.display.target_frame_rate, 30);
  EXPECT_EQ(s.input.axes, std::vector<std::string>{"Steer"});
  EXPECT_EQ(s.input.buttons, (std::vector<std::string>{"Fire1", "Jump"}));
}

TEST(Settings, ABadValueIsReportedWithItsLineAndOnlyThatKeyKeepsItsDefault) {
  // The comparisons below follow a changed default by themselves, but the expected messages spell
  // out 3, 1920 and "finished" and would have to be edited with it.
  const Settings defaults;
  struct Case {
    const char* name;
    const char* text;
    std::string error;
  };
  // 1e39 is too large for a float but not for a double, so the reader accepts it and the error
  // stays with one key. The 1e400 in the next test fits neither and fails the whole text.
  const std::vector<Case> cases = {
      {"wrong type", "{\n\"adverts\": {\n  \"game_id\": \"g\",\n  \"length\": \"long\"\n}}",
       "s.json:4:13: adverts.length: expected a number; keeping 3"},
      {"out of range", "{\"adverts\": {\"game_id\": \"g\",\n \"length\": -2}}",
       "s.json:2:12: adverts.length: expected a number of 0 or more; keeping 3"},
      {"beyond a 32-bit real", "{\"adverts\": {\"game_id\": \"g\",\n \"length\": 1e39}}",
       "s.json:2:12: adverts.length: expected a number; keeping 3"},
      {"unknown outcome", "{\"adverts\": {\"game_id\": \"g\",\n\n \"outcome\": \"watched\"}}",
       "s.json:3:13: adverts.outcome: expected \"failed\", \"skipped\" or \"finished\", not "
       "\"watched\"; keeping \"finished\""},
      {"misspelt key", "{\"adverts\": {\"game_id\": \"g\", \"lenght\": 2}}",
       "s.json:1:30: adverts.lenght: unknown key (did you mean 'length'?)"},
      {"bad list element",
       "{\"adverts\": {\"game_id\": \"g\"}, \"display\": {\n\"resolutions\": [\n{\"width\": 800, "
       "\"height\": 600},\n{\"width\": 0, \"height\": 600}]}}",
       "s.json:4:11: display.resolutions[1].width: expected a whole number of 1 or more; keeping "
       "1920"},
      {"section not an object", "{\"adverts\": {\"game_id\": \"g\"},\n\"input\": [1]}",
       "s.json:2:10: input: expected an object; keeping the defaults"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ContentError> errors;
    const Settings s = parse_settings(c.text, "s.json", errors);
    // Exactly one error also shows that a mistake sets off no second report, and the assertion
    // guards errors[0] below.
    ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
    EXPECT_EQ(errors[0].text(), c.error);
    EXPECT_EQ(s.adverts.game_id, "g");  // the good keys beside it are read
    // Checked for every row, whichever key was wrong: the misspelt key must not put its 2 into
    // length, and an input section given as a list must leave the axes alone.
    EXPECT_EQ(s.adverts.length, defaults.adverts.length);
    EXPECT_EQ(s.adverts.outcome, defaults.adverts.outcome);
    EXPECT_EQ(s.input.axes, defaults.input.axes);
  }
}

TEST(Settings, ASyntaxErrorNamesLineAndColumnAndEverythingIsDefault) {
  std::vector<ContentError> errors;
  const Settings s = parse_settings("{\n  \"adverts\": {\"game_id\": \"g\",}\n}", "s.json", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text().rfind("s.json:2:", 0), 0u) << errors[0].text();
  EXPECT_NE(errors[0].text().find("using the default settings"), std::string::npos)
      << errors[0].text();
  // game_id stands before the mistake and is well formed, yet it is dropped: after a syntax error
  // no part of the text is used.
  EXPECT_EQ(s.adverts.game_id, "");

  // A number no real holds stops the library's reader like a syntax error; never a crash.
  errors.clear();
  const Settings huge =
      parse_settings("{\"adverts\": {\"game_id\": \"g\", \"length\": 1e400}}", "s.json", errors);
  EXPECT_EQ(join_errors(errors),
            "s.json:1:40: number overflow parsing '1e400'; using the default settings");
  EXPECT_EQ(huge.adverts.game_id, "");

  errors.clear();
  // A list is valid JSON, so this gets past the reader and is refused for its type, at the first
  // character.
  parse_settings("[1, 2]", "s.json", errors);
  EXPECT_EQ(join_errors(errors),
            "s.json:1:1: expected an object at the top; using the default settings");
}

TEST(Settings, LoadingLogsEachProblemAndAMissingFileUsesTheDefaults) {
  Log log;
  LogCapture capture(log);
  const auto dir = std::filesystem::temp_directory_path();
  const std::string missing = (dir / "skylance_no_such_settings.json").string();
  const Settings none = load_settings(missing, log);
  EXPECT_TRUE(capture.contains(
      LogLevel::error, missing + ": cannot open the settings file; using the default settings"));
  EXPECT_EQ(none.display.quality_level, Settings{}.display.quality_level);

  const std::string broken = (dir / "skylance_broken_settings.json").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before load_settings opens it.
  std::ofstream(broken) << "{\"audio\": {\"clips\": {\"Theme\": -1, \"Boom\": 2}}}";
  capture.clear();
  const Settings s = load_settings(broken, log);
  EXPECT_TRUE(capture.contains(
      LogLevel::error,
      broken + ":1:31: audio.clips.Theme: expected a number of 0 or more; entry ignored"));
  EXPECT_FALSE(s.audio.clips.contains("Theme"));
  EXPECT_EQ(s.audio.clips.at("Boom"), 2.0f);
  std::filesystem::remove(broken);
}

TEST(Settings, TheShippedFileIsCleanAndDeclaresWhatTheGameReads) {
  std::ifstream in(SKYLANCE_CONTENT_DIR "/settings.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened leaves text empty, so this stops the test before an empty string
  // is parsed.
  ASSERT_FALSE(text.empty());
  std::vector<ContentError> errors;
  const Settings s = parse_settings(text, "settings.json", errors);
  EXPECT_TRUE(errors.empty()) << join_errors(errors);
  EXPECT_FALSE(s.adverts.game_id.empty());
  EXPECT_FALSE(s.adverts.test_mode);
  EXPECT_TRUE(s.audio.mixer.contains("volume"));
  // Vectors compare in order, so moving or adding a name in the shipped file fails here, while the
  // resolutions below have just a lower limit and may grow.
  EXPECT_EQ(s.input.axes, (std::vector<std::string>{"Horizontal", "Vertical"}));
  EXPECT_EQ(s.input.buttons, std::vector<std::string>{"Fire1"});
  EXPECT_GE(s.display.resolutions.size(), 3u);
}

}  // namespace
}  // namespace sky
