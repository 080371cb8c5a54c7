// `skylance run --input`: scripted clicks and pointer presses reaching the scene's widgets, the
// report of a scripted mission, a broken script refused before the run, the same seed and input
// giving the same run twice, and scene loads alike with or without a loading thread.

#include "app_test_support.h"

namespace {

using namespace app_test;

// A report without its wall-clock figures, which differ from one run to the next.
nlohmann::json without_timings(nlohmann::json j) {
  // Erasing by key throws on anything but an object, so a report that failed to parse passes
  // through unchanged and is left to the caller's own check. The parameter is a copy, so the
  // caller keeps its timings.
  if (j.is_object()) {
    j.erase("wall_time");
    j.erase("realtime_multiple");
  }
  return j;
}

// Plays a script on the content and returns the JSON report. Each call overwrites the same
// input.jsonl, so the runs of one test must follow one another. status goes on to json_report and
// is 0 unless the caller gives another.
nlohmann::json scripted(const TempContent& content, const std::string& script,
                        const std::string& args, int status = 0) {
  content.write("input.jsonl", script);
  return json_report(
      "run " + args + " --input " + content.arg("input.jsonl") + " " + content.content(), status);
}

TEST(RunInput, AClickedButtonThatLoadsASceneEndsTheRunUnlessToldNever) {
  TempContent content;
  const std::string click = R"({"time": 0.5, "action": "click", "path": "/Canvas/Go"})";

  // Without --until, a scene change caused by the game itself ends the run. The report then names
  // the scene that was loaded, although hardly any of it was played.
  const nlohmann::json end = scripted(content, click, "--seconds 2");
  ASSERT_TRUE(end.is_object());
  EXPECT_EQ(end["ended_by"], "scene change");
  EXPECT_EQ(end["last_scene"], "Other");
  EXPECT_EQ(end["last_build_index"], 1);
  // Frames start at 0, 1/60, 2/60 s and so on, so 0.5 s is the start of the one with index 30, the
  // 31st. The run stops after that frame.
  EXPECT_EQ(end["frames"], 31);  // the click came in the frame that starts at 0.5 s
  EXPECT_EQ(end["input"], (nlohmann::json{{"played", 1}, {"steps", 1}}));

  const nlohmann::json never = scripted(content, click, "--seconds 2 --until never");
  ASSERT_TRUE(never.is_object());
  EXPECT_EQ(never["ended_by"], "time limit");
  // Two seconds at 60 frames each: the load neither shortens the run nor restarts the count.
  EXPECT_EQ(never["frames"], 120);
  EXPECT_EQ(never["scenes_loaded"], nlohmann::json::array({"Other"}));
  EXPECT_EQ(never["objects"], 1);
}

TEST(RunInput, AScriptedLoadPlaysOnInTheLoadedScene) {
  TempContent content;
  // A load that the script itself asks for does not count as a scene change that ends the run,
  // unlike the clicked button above. No --until is needed, and the run ends by the outcome of the
  // mission it loaded.
  const nlohmann::json j =
      scripted(content, R"({"time": 0.5, "action": "load", "scene": "Mission"})", "--seconds 20");
  ASSERT_TRUE(j.is_object());
  // "scene" keeps the scene the run started with, while "last_scene" and the mission's fields
  // follow the loaded one.
  EXPECT_EQ(j["scene"], "MainMenu");
  EXPECT_EQ(j["scenes_loaded"], nlohmann::json::array({"Mission"}));
  EXPECT_EQ(j["last_scene"], "Mission");
  EXPECT_EQ(j["mission"], true);
  EXPECT_EQ(j["outcome"], "completed");
  EXPECT_EQ(j["ended_by"], "outcome");
}

TEST(RunInput, PointerPressesReachTheWidgetUnderThem) {
  TempContent content;
  // The "Go" button spans 860..1060 by 490..590 canvas units.
  const struct {
    // All presses are at y 540, within the button's 490..590, so x alone decides. 960 and 1000 lie
    // inside 860..1060, 700 is left of it and 1500 right of it. A click needs both the press and
    // the release on the button.
    const char* name;
    double down_x, up_x;
    const char* last_scene;
  } cases[] = {{"press and release on the button", 960, 1000, "Other"},
               {"press beside the button", 700, 700, "MainMenu"},
               {"press on it, release off it", 960, 1500, "MainMenu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The line breaks inside the raw strings are part of the script, which holds one step per
    // line. The three steps share id 3, which ties them to one pointer. to_string writes
    // 960.000000, which is still a valid JSON number.
    const std::string script = R"({"time": 0.2, "action": "pointer_down", "id": 3, "x": )" +
                               std::to_string(c.down_x) +
                               R"(, "y": 540}
{"time": 0.25, "action": "pointer_drag", "id": 3, "x": )" +
                               std::to_string(c.up_x) + R"(, "y": 540}
{"time": 0.3, "action": "pointer_up", "id": 3, "x": )" +
                               std::to_string(c.up_x) + R"(, "y": 540})";
    // One second leaves time after the release at 0.3 s. The run ends sooner where the button
    // loads "Other".
    const nlohmann::json j = scripted(content, script, "--seconds 1");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["last_scene"], c.last_scene);
  }
}

// A recorded screen lays the interface out on its size before the presses that follow it: on a
// screen 3000 wide the centred "Go" button spans 1400..1600.
TEST(RunInput, AScreenLineLaysTheInterfaceOutBeforeThePressesAfterIt) {
  TempContent content;
  // 1500 is the middle of a screen 3000 wide and so hits the button there. On the default screen
  // the button ends at 1060 and the same press misses it.
  const std::string press = R"({"time": 0.2, "action": "pointer_down", "id": 1, "x": 1500, "y": 540}
{"time": 0.3, "action": "pointer_up", "id": 1, "x": 1500, "y": 540})";
  const struct {
    const char* name;
    std::string script;
    const char* last_scene;
  } cases[] = {
      {"the screen from the start",
       R"({"time": 0, "action": "screen", "width": 3000, "height": 1080})"
       "\n" +
           press,
       "Other"},
      {"the default 16:9 screen", press, "MainMenu"},
      {"the screen widened before the press",
       R"({"time": 0.1, "action": "screen", "width": 3000, "height": 1080})"
       "\n" +
           press,
       "Other"},
      {"the screen widened after the press",
       press + "\n"
               R"({"time": 0.3, "action": "screen", "width": 3000, "height": 1080})",
       "MainMenu"},
  };
  // In the last row the screen line shares the time 0.3 with the release but stands after it, so
  // steps of equal time must be taken in file order. Widening the screen then cannot turn the
  // earlier miss into a click.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json j = scripted(content, c.script, "--seconds 1");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["last_scene"], c.last_scene);
  }
}

TEST(RunInput, TheReportOfAScriptedMissionNamesItsFigures) {
  TempContent content;
  // The blank first line and the // line are skipped and not counted, which leaves five steps. One
  // path begins with a slash and the other does not; both must find the same button.
  const nlohmann::json j = scripted(content, R"(
// Two drone kills, then the ship flies on to the end trigger.
{"time": 0.1, "action": "click", "path": "/Canvas/Kill"}
{"time": 0.2, "action": "click", "path": "Canvas/Kill"}
{"time": 0.3, "action": "advert", "outcome": "skipped"}
{"time": 0.3, "action": "axis", "name": "Horizontal", "value": 0.5}
{"time": 0.3, "action": "button", "name": "Fire1", "held": true}
)",
                                    "Mission --seconds 20");
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["scene"], "Mission");
  EXPECT_EQ(j["build_index"], 2);
  EXPECT_EQ(j["outcome"], "completed");
  EXPECT_EQ(j["stars"], 3);  // a kill past ObjectiveCount 0 meets objective two
  EXPECT_EQ(j["score"], 300.0);
  EXPECT_EQ(j["best"], 300.0);
  // Two kills bring 10 coins, 5 each. The save test below counts on the same rate for its single
  // kill.
  EXPECT_EQ(j["coins"], 10.0);
  EXPECT_EQ(
      j["kills"],
      (nlohmann::json{{"minidrone", 2.0}, {"helicopter", 0.0}, {"airjet", 0.0}, {"total", 2.0}}));
  const nlohmann::json& keys = j["changed_keys"];
  EXPECT_EQ(keys["HighScore"], (nlohmann::json{{"old", nullptr}, {"new", 300.0}})) << keys;
  EXPECT_EQ(keys["Sparkz"]["new"], 70.0) << keys;  // 10 picked up, 10 + 20 + 30 in bonuses
  EXPECT_EQ(j["input"], (nlohmann::json{{"played", 5}, {"steps", 5}}));
  EXPECT_EQ(j["save_setup"], "none: no modelShip with _index 0 in MainMenu");
  // For these fields only their presence is checked; the wall-clock ones differ from run to run,
  // so no value could be written here.
  for (const char* field : {"seed", "frames", "frame_time", "game_time", "wall_time",
                            "realtime_multiple", "last_scene", "objects"})
    EXPECT_TRUE(j.contains(field)) << field;
  EXPECT_EQ(j["log"].size(), 3u);
  EXPECT_EQ(j["state_hash"].get<std::string>().size(), 16u);
}

TEST(RunInput, AChangedKeyShowsItsOldValueFromTheSaveFile) {
  TempContent content;
  const std::string save = content.arg("profile.db");
  // The save is filled by a separate process first, so the old value can only come from the file.
  ASSERT_EQ(skylance("prefs --save " + save + " set Sparkz float 100").status, 0);
  const nlohmann::json j =
      scripted(content, R"({"time": 0.1, "action": "click", "path": "/Canvas/Kill"})",
               "Mission --seconds 20 --save " + save);
  ASSERT_TRUE(j.is_object());
  // One kill brings 5 and the three stars 10 + 20 + 30, so 100 becomes 165.
  EXPECT_EQ(j["changed_keys"]["Sparkz"], (nlohmann::json{{"old", 100.0}, {"new", 165.0}}));
  // Read back by another process after the run, which shows that the change reached the file and
  // not just the report.
  const Result stored = skylance("prefs --save " + save + " get Sparkz");
  EXPECT_EQ(stored.output, "165\n");
}

TEST(RunInput, TheSameSeedAndInputGiveTheSameRun) {
  TempContent content;
  const std::string script = R"({"time": 0.1, "action": "click", "path": "/Canvas/Kill"}
{"time": 0.2, "action": "pointer_down", "id": 0, "x": 560, "y": 540}
{"time": 0.4, "action": "pointer_up", "id": 0, "x": 560, "y": 540})";
  // Both runs use the same content folder, so the first must leave nothing behind in it that
  // alters the second.
  auto run = [&](const char* seed) {
    return without_timings(
        scripted(content, script, std::string("Mission --seconds 20 --seed ") + seed));
  };
  const nlohmann::json first = run("7");
  // Checked before the comparison, because two runs that fail in the same way would also compare
  // equal. The outcome and the kills show in turn that the input really took effect.
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["outcome"], "completed");
  EXPECT_EQ(first["kills"]["total"], 2.0);  // one click, one press and release on "Kill"
  EXPECT_EQ(first, run("7"));

  // The real main menu too, with its own widgets and timers.
  auto menu = [] { return without_timings(json_report("run --seconds 2 --seed 7")); };
  const nlohmann::json first_menu = menu();
  // The frame count guards the menu comparison in the same way: value() gives 120 only if the run
  // was really played to its two seconds.
  EXPECT_EQ(first_menu.value("frames", 0), 120);
  EXPECT_EQ(first_menu, menu());
}

// The loads of the real menu (tests/web/menu_loads.jsonl, which the web tests replay in node)
// tick the same frames to the same hash with a loading thread and without one.
TEST(RunInput, SceneLoadsTickAlikeWithOrWithoutALoadingThread) {
  // The script is found relative to the content folder, so the test does not depend on the
  // directory it is started from. The quotes added below keep a path with spaces in one piece.
  const std::string script = std::string(SKYLANCE_CONTENT_DIR) + "/../tests/web/menu_loads.jsonl";
  auto run = [&](const std::string& extra) {
    return without_timings(
        json_report("run MainMenu --until never --seconds 15 --input '" + script + "'" + extra));
  };
  // --until never is needed because the clicks of this script change scenes, and the first change
  // would otherwise end the run.
  const nlohmann::json threaded = run("");
  ASSERT_TRUE(threaded.is_object());
  EXPECT_EQ(threaded["scenes_loaded"],
            nlohmann::json::array({"Mission1", "MainMenu", "Survival", "MainMenu", "BossMode"}));
  // The whole report is compared, apart from the wall-clock figures, so a load that took one frame
  // more or less would show in the frames or in the state hash.
  EXPECT_EQ(threaded, run(" --no-loading-thread"));
}

// A broken line is refused before the run; a step the running scene cannot take stops the run
// there, with the report of what was played.
TEST(RunInput, AScriptThatCannotBePlayedFailsWithItsLine) {
  TempContent content;
  const struct {
    const char* script;
    const char* message;
    bool before_the_run;
  } cases[] = {
      {"{\"time\": 0, \"action\": \"click\", \"path\": \"/A\"}\n{\"time\": 1, \"action\": "
       "\"jump\"}",
       "input.jsonl:2:23: unknown action 'jump'", true},
      {"{\"time\": 1, \"action\": \"load\", \"scene\": \"Nowhere\"}",
       "input.jsonl:1:40: no scene named 'Nowhere'", true},
      {"\n\n{\"time\": 0, \"action\": \"axis\", \"name\": \"Turn\", \"value\": 1}",
       "input.jsonl:3:39: no axis named 'Turn'", true},
      {"{\"time\": 0, \"action\": \"pointer_up\", \"id\": 1, \"x\": 0, \"y\": 0}",
       "input.jsonl:1: pointer 1 is not down", true},
      {"{\"time\": 0, \"action\": ", "input.jsonl:1:", true},
      {R"({"time": 0.5, "action": "click", "path": "/Canvas/Nothing"})",
       "input.jsonl:1: click: no object at '/Canvas/Nothing'", false},
      {"\n"
       R"({"time": 0.5, "action": "click", "path": "A"})",
       "input.jsonl:2: click: the object at 'A' has no Button", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    content.write("input.jsonl", c.script);
    const Result r =
        skylance("run --seconds 1 --input " + content.arg("input.jsonl") + " " + content.content());
    // Both kinds of failure end with 1. Only the output tells a refused script from a run that was
    // stopped partway.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(has(r, c.message)) << r.output;
    if (c.before_the_run) {
      EXPECT_TRUE(has(r, "the input file is refused")) << r.output;
      EXPECT_FALSE(has(r, "frames:")) << r.output;
    } else {
      EXPECT_TRUE(has(r, "ended by input error")) << r.output;
      // The failing step is due at 0.5 s, in the 31st frame. That frame is still counted, and the
      // report is printed although the run failed.
      EXPECT_TRUE(has(r, "frames: 31\n")) << r.output;
    }
  }
}

}  // namespace
