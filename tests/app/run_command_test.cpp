// The `skylance` binary as a user runs it: `run` on the real content and on a temp content
// folder (choosing the scene, the frames and when to stop, reading the mission's end), `validate`
// on a broken folder, and wrong arguments.

#include "app_test_support.h"

namespace {

using namespace app_test;

TEST(RunCommand, PlaysTheFirstSceneOfTheContentForOneSecond) {
  // No content folder and no scene are given, so this plays the shipped content from build index
  // 0. One second makes 60 frames at the default frame time of 1/60 s.
  const Result r = skylance("run --seconds 1");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "scene: 'MainMenu' (build index 0)\n")) << r.output;
  EXPECT_TRUE(has(r, "outcome: running (ended by time limit)\n")) << r.output;
  EXPECT_TRUE(has(r, "frames: 60\n")) << r.output;
  EXPECT_TRUE(has(r, "game time: 1.00 s\n")) << r.output;
  // The leading space matters: without it "10 warnings" would match as well.
  EXPECT_TRUE(has(r, " 0 warnings, 0 errors\n")) << r.output;
}

TEST(RunCommand, ASeedIsReadInDecimalWithLeadingZeros) {
  // A leading zero must not switch to octal, where 010 would be 8. The last row is the largest
  // 64-bit value and must arrive without wrapping or rounding.
  const struct {
    const char* seed;
    uint64_t read;
  } cases[] = {{"010", 10}, {"0", 0}, {"000", 0}, {"18446744073709551615", UINT64_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    const nlohmann::json j = json_report(std::string("run --seconds 0.1 --seed ") + c.seed);
    ASSERT_TRUE(j.is_object());
    // The fallback of 1 is a value no row expects, so a report without a seed fails in every row,
    // the zero rows included.
    EXPECT_EQ(j.value("seed", uint64_t{1}), c.read);
  }
}

TEST(RunCommand, TheSceneIsNamedByPositionOrOptionAsIndexNameOrFile) {
  TempContent content;
  // This file lies outside the scenes folder and has no build index, so the report gives -1 and
  // takes the scene's name from the file name without its extension.
  content.write("extra.json", R"({"objects": [{"name": "E"}]})");
  // A number is read as a build index and a path as a file. A listed scene that is given by its
  // path still gets its own name and index, as the scenes/other.json row shows.
  const struct {
    std::string how;
    const char* scene;
    int build_index;
  } cases[] = {{"Other", "Other", 1},
               {"--scene Other", "Other", 1},
               {"1", "Other", 1},
               {"--scene 0", "MainMenu", 0},
               {content.arg("scenes/other.json"), "Other", 1},
               {content.arg("extra.json"), "extra", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const nlohmann::json j = json_report("run --frames 3 " + content.content() + " " + c.how);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["scene"], c.scene);
    EXPECT_EQ(j["build_index"], c.build_index);
    EXPECT_EQ(j["frames"], 3);
  }
}

TEST(RunCommand, FramesAndFrameTimeSetTheLengthOfTheRun) {
  TempContent content;
  // Frames times frame time gives the run time: 7 x 0.25 = 1.75 s. The other way round, 1 s at 0.1
  // s makes 10 frames and 0.5 s at the default 1/60 s makes 30. Zero frames is a valid run that
  // ends at once.
  const struct {
    const char* args;
    int frames;
    double run_time;
  } cases[] = {{"--frames 7 --frame-time 0.25", 7, 1.75},
               {"--seconds 1 --frame-time 0.1", 10, 1.0},
               {"--seconds 0.5", 30, 0.5},
               {"--frames 0", 0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const nlohmann::json j =
        json_report(std::string("run Other ") + c.args + " " + content.content());
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["frames"], c.frames);
    EXPECT_DOUBLE_EQ(j["run_time"].get<double>(), c.run_time);
    // run_time must match to within a few units in the last place, while the game's own clock may
    // be off by up to 1e-5 s.
    EXPECT_NEAR(j["game_time"].get<double>(), c.run_time, 1e-5);
    EXPECT_EQ(j["ended_by"], "time limit");
  }
}

TEST(RunCommand, AMissionEndsWhenItsCompletionPanelHasShown) {
  TempContent content;
  // 20 s is far beyond the expected end, so a mission that fails to finish shows up as "time
  // limit" and not as a run cut a little short.
  const nlohmann::json j = json_report("run Mission --seconds 20 " + content.content());
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["outcome"], "completed");
  EXPECT_EQ(j["ended_by"], "outcome");
  // The ship reaches the trigger within a second; the panel waits 300 physics steps.
  EXPECT_GT(j["run_time"].get<double>(), 6.0);
  // The lower bound is the panel's wait of six seconds. The approach adds less than one more, so 8
  // leaves some slack without hiding a wait that runs twice.
  EXPECT_LT(j["run_time"].get<double>(), 8.0);
  // Objective one (the end) and three (no hit taken); no kill, so not two.
  EXPECT_EQ(j["stars"], 2);
  EXPECT_EQ(j["mission"], true);
  const nlohmann::json& keys = j["changed_keys"];
  // A null "old" means the key was absent before the run, which is different from a stored 0.
  EXPECT_EQ(keys["MissionData3"], (nlohmann::json{{"old", nullptr}, {"new", 1}})) << keys;
  EXPECT_EQ(keys["Sparkz"]["new"], 40.0) << keys;  // the bonuses of stars 1 and 3
  EXPECT_TRUE(keys.contains("Stars2")) << keys;
}

TEST(RunCommand, UntilDecidesWhichEndStopsTheRun) {
  TempContent content;
  // One script loses the ship at once; without it the mission is completed after six seconds.
  content.write("lose.jsonl", R"({"time": 0.1, "action": "click", "path": "/Canvas/Lose"})");
  // --until decides only what stops the run, not what is reported: with "failed" or "never" the
  // mission still ends as completed, but the run goes on to its time limit. The row without
  // --until stops on a failure just as "end" does. In the last row a lost mission stays failed to
  // the end.
  const struct {
    const char* args;
    const char* outcome;
    const char* ended_by;
  } cases[] = {
      {"--until end", "completed", "outcome"},
      {"--until completed", "completed", "outcome"},
      {"--until failed", "completed", "time limit"},
      {"--until never", "completed", "time limit"},
      {"--input lose.jsonl", "failed", "outcome"},
      {"--input lose.jsonl --until failed", "failed", "outcome"},
      {"--input lose.jsonl --until completed", "failed", "time limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    std::string args = c.args;
    // The table holds the bare file name because the temp path is known only at run time. 10 is
    // the length of "lose.jsonl", so exactly the name is replaced and any --until after it stays.
    if (const size_t at = args.find("lose.jsonl"); at != std::string::npos)
      args.replace(at, 10, content.arg("lose.jsonl"));
    // Nine seconds lie past the latest end the mission test allows (8 s), so "time limit" here
    // means the end was passed over and not missed.
    const nlohmann::json j =
        json_report("run Mission --seconds 9 " + args + " " + content.content());
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["outcome"], c.outcome);
    EXPECT_EQ(j["ended_by"], c.ended_by);
  }
}

TEST(RunCommand, BrokenContentIsReportedWithItsPlace) {
  TempContent content;
  // The unknown key sits on the second line, and its opening quote is character 17 there, which
  // gives the 2:17 below.
  content.write("scenes/start.json", "{\"objects\": [\n  {\"name\": \"A\", \"colour\": 3}]}");
  const std::string where = "start.json:2:17: unknown key 'colour' in an object";

  const Result run = skylance("run --seconds 1 " + content.content());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(has(run, where)) << run.output;
  EXPECT_TRUE(has(run, "the first scene could not be loaded")) << run.output;

  // validate must name the same place as run, so a fault can be found without playing the scene.
  const Result check = skylance("validate " + content.arg());
  EXPECT_EQ(check.status, 1) << check.output;
  EXPECT_TRUE(has(check, where)) << check.output;

  // With the one key gone the same folder passes, so the failure above came from that key and from
  // nothing else in the content.
  content.write("scenes/start.json", R"({"objects": [{"name": "A"}]})");
  EXPECT_EQ(skylance("validate " + content.arg()).status, 0);
}

TEST(RunCommand, WithoutASaveNothingIsWritten) {
  TempContent content;
  TempDir home("-home");
  // Both variables point at an empty temp folder, so a save written to a default place would turn
  // up there and not in the user's home.
  const std::string env = "HOME=" + home.arg() + " XDG_DATA_HOME=" + home.arg() + " ";
  // The mission is played to its end because that run changes keys, as the completion test shows.
  // A run that changed nothing would prove little here.
  const std::string command = env + "'" + SKYLANCE_BINARY + "' run Mission --seconds 20 " +
                              content.content() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(fs::is_empty(home.file("")));
}

TEST(RunCommand, ASaveFileThatCannotBeUsedFailsTheRun) {
  TempContent content;
  // "taken/file" is a regular file, so no folder of that name can be made for profile.db.
  content.write("taken/file", "a file where the save's folder would go");
  const Result r = skylance("run --frames 1 --save " + content.arg("taken/file/profile.db"));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "--save: the save file")) << r.output;
  // The missing report shows that the save is opened before the first frame, so no progress is
  // played that could not be kept.
  EXPECT_FALSE(has(r, "frames:")) << r.output;
}

// A save's texts and a scene file's name are any bytes; the report shows those that are not UTF-8
// escaped instead of stopping (it used to abort, leaving the save's -wal and -shm behind).
TEST(RunCommand, TextsThatAreNotUtf8AreReportedEscaped) {
  TempContent content;
  const std::string save = " --save " + content.arg("profile.db");
  const std::string set = "prefs" + save + " set LastCount text \"$(printf '\\377')\"";
  ASSERT_EQ(skylance(set).status, 0);
  // The menu replaces LastCount with "0" within this half second, which makes the unreadable old
  // text appear in the list of changed keys.
  const Result lines = skylance("run MainMenu --seconds 0.5 --quiet" + save);
  EXPECT_EQ(lines.status, 0) << lines.output;
  EXPECT_TRUE(has(lines, "  LastCount: \"\\xff\" -> \"0\"\n")) << lines.output;
  // SQLite removes its -wal file when the last connection closes in good order, so a leftover
  // would mean the run ended without closing the save.
  EXPECT_FALSE(fs::exists(content.file("profile.db-wal")));

  // The run above stored "0", so the odd byte has to be set again. Otherwise the second run would
  // have no change to report.
  ASSERT_EQ(skylance(set).status, 0);
  const nlohmann::json j = json_report("run MainMenu --seconds 0.5" + save);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["changed_keys"]["LastCount"], (nlohmann::json{{"old", "\\xff"}, {"new", "0"}}));

  // The hex escape ends at the dot, since that is no hex digit, so the file name holds the single
  // byte 0xff. The scene is named after the file, which brings that byte into the report.
  content.write("odd\xff.json", R"({"objects": [{"name": "E"}]})");
  const nlohmann::json odd = json_report("run --frames 1 " + content.arg("odd\xff.json"));
  ASSERT_TRUE(odd.is_object());
  EXPECT_EQ(odd["scene"], "odd\\xff");
}

TEST(RunCommand, LogLinesArePrintedAsAsked) {
  TempContent content;
  const std::string run = "run Other --frames 2 " + content.content();
  const std::string loaded = "[info] scene 'Other' loaded";
  // An info line needs --log, but an error line is printed without it, as the last check of this
  // test shows.
  EXPECT_FALSE(has(skylance(run), loaded));
  EXPECT_TRUE(has(skylance(run + " --log"), loaded));
  // Quiet prints no line but still counts them.
  content.write("settings.json", R"({"input": {"axes": "Horizontal"}})");
  // The axes given as text cause one error, yet the run continues. --quiet hides the line, and the
  // summary must still count it, or a quiet run would look faultless.
  const Result quiet = skylance(run + " --quiet");
  EXPECT_FALSE(has(quiet, "[error]")) << quiet.output;
  EXPECT_TRUE(has(quiet, "1 errors")) << quiet.output;
  EXPECT_TRUE(has(skylance(run), "[error]"));
}

TEST(RunCommand, WrongArgumentsAreNamedWithStatusTwo) {
  struct Case {
    const char* args;
    const char* named;
  };
  // Several rows sit just past a limit: the seed 18446744073709551616 is one above the largest
  // 64-bit value, 1e400 overflows a double, and a frame time of 0.3 is too long where 0.25 is
  // accepted by the test above. "demo" is held to the same rules for the options it shares with
  // "run".
  const Case cases[] = {
      {"run --bogus", "--bogus"},
      {"run --seconds abc", "--seconds"},
      {"run --seconds -1", "--seconds"},
      {"run --seconds nan", "--seconds"},
      {"run --seconds inf", "--seconds"},
      {"run --seconds 1e400", "--seconds"},
      {"run --seconds 0x10", "--seconds"},
      {"run --seconds 90000", "--seconds"},
      {"run --frames -1", "--frames"},
      {"run --frames 1.5", "--frames"},
      {"run --frames 0x10", "--frames"},
      {"run --frames 999999999999", "--frames"},
      {"run --frames 5 --seconds 1", "excludes"},
      {"run --frame-time 0", "--frame-time"},
      {"run --frame-time nan", "--frame-time"},
      {"run --frame-time 0.3", "--frame-time"},
      {"run --until maybe", "--until: one of end, completed, failed, never"},
      {"run --until 1", "--until"},
      {"run --input /no/such/file.jsonl", "--input"},
      {"run --log --quiet", "excludes"},
      {"run MainMenu --scene MainMenu", "excludes"},
      {"run --autopilot --no-autopilot", "--no-autopilot"},
      {"demo --seconds nan", "--seconds"},
      {"demo --seconds -inf", "--seconds"},
      {"run --seed 18446744073709551616", "--seed"},
      {"run --seed 99999999999999999999999", "--seed"},
      {"run --seed twelve", "--seed"},
      {"run --seed -5", "--seed"},
      {"run --seed 0x10", "--seed"},
      {"demo --seed 1e3", "--seed"},
      {"run --content /no/such/folder", "--content"},
      {"run --scene Nowhere", "--scene: no scene named 'Nowhere'"},
      {"run Nowhere", "--scene: no scene named 'Nowhere'"},
      {"run --scene 42", "--scene: no build index 42"},
      {"run --scene missing.json", "--scene: no scene file 'missing.json'"},
      {"validate /no/such/folder", "/no/such/folder"},
      {"fly", "unknown command 'fly'"},
      {"--bogus", "unknown option '--bogus'"},
      {"", "subcommand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = skylance(c.args);
    // Status 2 is kept for arguments that cannot be used. A run that starts from good arguments
    // and then fails, such as on broken content, ends with 1.
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(has(r, c.named)) << r.output;
  }
}

}  // namespace
