#pragma once
// Running the real `skylance` binary from a test, and small content folders in the temp
// directory to run it on.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace app_test {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string output;  // standard output and standard error together, unless split
};

// Runs `skylance ARGS`; with `stdout_only` standard error is dropped (for a JSON report).
inline Result skylance(const std::string& args, bool stdout_only = false) {
  const std::string command =
      std::string("'") + SKYLANCE_BINARY + "' " + args + (stdout_only ? " 2>/dev/null" : " 2>&1");
  Result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

inline bool has(const Result& r, const std::string& text) {
  return r.output.find(text) != std::string::npos;
}

// The JSON report of a run (standard output only); a discarded value when it is not JSON.
inline nlohmann::json json_report(const std::string& args, int expected_status = 0) {
  const Result r = skylance(args + " --json", true);
  EXPECT_EQ(r.status, expected_status) << args << "\n" << r.output;
  return nlohmann::json::parse(r.output, nullptr, false);
}

// A folder of its own in the temp directory for the running test, removed afterwards; a test
// with two of them names the second.
class TempDir {
 public:
  explicit TempDir(const std::string& second = "") {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("skylance-app-" + std::to_string(getpid()) + "-" + info->name() + second);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~TempDir() { fs::remove_all(dir_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  void write(const std::string& rel, const std::string& text) const {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel) << text;
  }
  fs::path file(const std::string& rel) const { return dir_ / rel; }
  // Quoted for the shell.
  std::string arg(const std::string& rel = "") const {
    return "'" + (rel.empty() ? dir_ : dir_ / rel).string() + "'";
  }

 private:
  fs::path dir_;
};

// A content folder of three scenes:
//   0 MainMenu: objects A and B, and a button "Go" in the middle of the canvas (200 x 100
//     canvas units around 960, 540) that loads build index 1;
//   1 Other: one object C;
//   2 Mission: a ship flying into the end trigger, so the completion panel shows after about
//     six seconds, and buttons that score a drone kill ("Kill": 150 points, 5 coins) and lose
//     the ship ("Lose").
class TempContent : public TempDir {
 public:
  TempContent() {
    write("settings.json", "{}");
    write("build.json", R"({"scenes": [{"name": "MainMenu", "file": "scenes/start.json"},
                                       {"name": "Other", "file": "scenes/other.json"},
                                       {"name": "Mission", "file": "scenes/mission.json"}]})");
    write("scenes/start.json", R"({"objects": [
      {"name": "A"}, {"name": "B"},
      {"name": "Canvas",
       "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                       "size": [0, 0]}],
       "children": [
         {"name": "Go", "components": [
           {"type": "RectTransform", "size": [200, 100]},
           {"type": "RestartButton"},
           {"type": "Button", "on_click": [{"target": "/Canvas/Go", "component": "RestartButton",
                                            "operation": "LoadSceneOnClick", "argument": 1}]}]}]}]})");
    write("scenes/other.json", R"({"objects": [{"name": "C"}]})");
    write("scenes/mission.json", kMission);
  }
  std::string content() const { return "--content " + arg(); }

 private:
  static constexpr const char* kMission = R"({"objects": [
    {"name": "GameController", "tag": "GameController", "components": [
      {"type": "GameController", "forGame": true, "minidroneObjective": true,
       "GameOverPanel": "/Canvas/GameOver"}]},
    {"name": "Tasks", "tag": "TaskManager",
     "components": [{"type": "TaskManager", "BonusAmount": [10, 20, 30]}]},
    {"name": "Spawner"},
    {"name": "Ship", "tag": "Player", "components": [
      {"type": "Rigidbody", "velocity": [0, 0, 5], "use_gravity": false},
      {"type": "SphereCollider", "radius": 0.5},
      {"type": "PlayerHealth", "HP": 0}]},
    {"name": "End", "position": [0, 0, 2], "components": [
      {"type": "BoxCollider", "size": [10, 10, 1], "is_trigger": true},
      {"type": "level_ender_nonboss", "missionCompletepanel": "/Canvas/Complete",
       "WaveSpawners": ["/Spawner"]}]},
    {"name": "Canvas",
     "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                     "size": [0, 0]}],
     "children": [
       {"name": "Kill", "components": [
         {"type": "RectTransform", "position": [-400, 0], "size": [200, 100]},
         {"type": "Button", "on_click": [
           {"target": "/GameController", "component": "GameController",
            "operation": "TotalDroneDestroyed", "argument": 1.0},
           {"target": "/GameController", "component": "GameController",
            "operation": "AddScore", "argument": 150.0},
           {"target": "/GameController", "component": "GameController",
            "operation": "AddSparkz", "argument": 5.0}]}]},
       {"name": "Lose", "components": [
         {"type": "RectTransform", "position": [400, 0], "size": [200, 100]},
         {"type": "Button", "on_click": [
           {"target": "/Ship", "component": "PlayerHealth", "operation": "Destroy"}]}]},
       {"name": "GameOver"},
       {"name": "Complete", "active": false, "components": [
         {"type": "LevelComplete", "Stars": ["./S1", "./S2", "./S3"]}],
        "children": [{"name": "S1"}, {"name": "S2"}, {"name": "S3"}]}]}]})";
};

}  // namespace app_test
