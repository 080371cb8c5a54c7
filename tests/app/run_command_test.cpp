// The `skylance` binary as a user runs it: `run` on the real content and on a temp content
// folder, `validate` on a broken folder, and wrong arguments.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string output;  // standard output and standard error together
};

Result skylance(const std::string& args) {
  const std::string command = std::string("'") + SKYLANCE_BINARY + "' " + args + " 2>&1";
  Result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

bool has(const Result& r, const std::string& text) {
  return r.output.find(text) != std::string::npos;
}

// A content folder of two scenes, Start and Other, and a broken one, Bad, in the temp directory.
class TempContent {
 public:
  TempContent() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("skylance-app-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    write("settings.json", "{}");
    write("build.json", R"({"scenes": [{"name": "MainMenu", "file": "scenes/start.json"},
                                       {"name": "Other", "file": "scenes/other.json"}]})");
    write("scenes/start.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    write("scenes/other.json", R"({"objects": [{"name": "C"}]})");
  }
  ~TempContent() { fs::remove_all(dir_); }
  void write(const std::string& rel, const std::string& text) const {
    std::ofstream(dir_ / rel) << text;
  }
  std::string path() const { return "'" + dir_.string() + "'"; }

 private:
  fs::path dir_;
};

TEST(RunCommand, PlaysTheFirstSceneOfTheContentForOneSecond) {
  const Result r = skylance("run --seconds 1");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "scene: 'MainMenu' (build index 0)\n")) << r.output;
  EXPECT_TRUE(has(r, "frames: 60\n")) << r.output;
  EXPECT_TRUE(has(r, "game time: 1.00 s\n")) << r.output;
  EXPECT_TRUE(has(r, "log: 0 warnings, 0 errors\n")) << r.output;
}

TEST(RunCommand, TheSameSeedGivesTheSameRun) {
  auto report = [] {
    const Result r = skylance("run --seconds 2 --seed 7 --json");
    EXPECT_EQ(r.status, 0) << r.output;
    nlohmann::json j = nlohmann::json::parse(r.output, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << r.output;
    if (j.is_object()) j.erase("wall_time");
    return j;
  };
  const nlohmann::json first = report();
  EXPECT_EQ(first.value("frames", 0), 120);
  EXPECT_EQ(first, report());
}

TEST(RunCommand, ASeedIsReadInDecimalWithLeadingZeros) {
  const struct {
    const char* seed;
    uint64_t read;
  } cases[] = {{"010", 10}, {"0", 0}, {"000", 0}, {"18446744073709551615", UINT64_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    const Result r = skylance(std::string("run --seconds 0.1 --json --seed ") + c.seed);
    ASSERT_EQ(r.status, 0) << r.output;
    nlohmann::json j = nlohmann::json::parse(r.output, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_EQ(j.value("seed", uint64_t{1}), c.read);
  }
}

TEST(RunCommand, RunsANamedSceneOfAnotherContentFolder) {
  TempContent content;
  const Result r = skylance("run --seconds 0.5 --content " + content.path() + " --scene Other");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(has(r, "scene: 'Other' (build index 1)\n")) << r.output;
  EXPECT_TRUE(has(r, "frames: 30\n")) << r.output;
  EXPECT_TRUE(has(r, "objects: 1\n")) << r.output;
}

TEST(RunCommand, BrokenContentIsReportedWithItsPlace) {
  TempContent content;
  content.write("scenes/start.json", "{\"objects\": [\n  {\"name\": \"A\", \"colour\": 3}]}");
  const std::string where = "start.json:2:17: unknown key 'colour' in an object";

  const Result run = skylance("run --seconds 1 --content " + content.path());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(has(run, where)) << run.output;
  EXPECT_TRUE(has(run, "the first scene could not be loaded")) << run.output;

  const Result check = skylance("validate " + content.path());
  EXPECT_EQ(check.status, 1) << check.output;
  EXPECT_TRUE(has(check, where)) << check.output;

  content.write("scenes/start.json", R"({"objects": [{"name": "A"}]})");
  EXPECT_EQ(skylance("validate " + content.path()).status, 0);
}

TEST(RunCommand, WrongArgumentsAreNamedWithStatusTwo) {
  struct Case {
    const char* args;
    const char* named;
  };
  const Case cases[] = {
      {"run --bogus", "--bogus"},
      {"run --seconds abc", "--seconds"},
      {"run --seconds -1", "--seconds"},
      {"run --seconds nan", "--seconds"},
      {"run --seconds inf", "--seconds"},
      {"run --seconds 1e400", "--seconds"},
      {"run --seconds 0x10", "--seconds"},
      {"run --seconds 90000", "--seconds"},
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
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(has(r, c.named)) << r.output;
  }
}

}  // namespace
