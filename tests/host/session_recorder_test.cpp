// The recording `play --record` writes: actions in time order, an advert's outcome ahead of the
// other actions of its time, and a header that names the seed and the command that replays it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "host/session_recorder.h"

namespace {

TEST(SessionRecorder, WritesActionsInTimeOrderWithTheReplayCommand) {
  skylance_host::SessionRecorder r;
  r.set_time(0.5);
  r.pointer("pointer_down", 0, {960, 540});
  r.click("/Canvas/PauseButton");
  r.set_time(1.0);
  r.axis("Horizontal", -1.0f);
  r.button("Fire1", true);
  // Told when the window closes, at the tick before the advert showed.
  r.advert(0.5, sky::AdResult::skipped);

  const std::vector<std::string> lines = r.lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], R"({"time":0.5,"action":"advert","outcome":"skipped"})");
  EXPECT_EQ(lines[1], R"({"time":0.5,"action":"pointer_down","id":0,"x":960.0,"y":540.0})");
  EXPECT_EQ(lines[2], R"({"time":0.5,"action":"click","path":"/Canvas/PauseButton"})");
  EXPECT_EQ(lines[3], R"({"time":1.0,"action":"axis","name":"Horizontal","value":-1.0})");
  EXPECT_EQ(lines[4], R"({"time":1.0,"action":"button","name":"Fire1","held":true})");

  const auto file = std::filesystem::temp_directory_path() /
                    ("skylance_recorder_" + std::to_string(getpid()) + ".jsonl");
  std::string error;
  ASSERT_TRUE(r.write(file, {"MainMenu", 42, 1.0 / 60.0, 120, "00000000deadbeef"}, error)) << error;
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_NE(text.str().find("seed 42"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("skylance run 'MainMenu' --seed 42 --input " + file.string() +
                            " --frames 120 --until never\n"),
            std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("00000000deadbeef"), std::string::npos);
  std::filesystem::remove(file);

  EXPECT_FALSE(r.write("/nonexistent/dir/rec.jsonl", {}, error));
  EXPECT_NE(error.find("/nonexistent/dir/rec.jsonl"), std::string::npos) << error;
}

}  // namespace
