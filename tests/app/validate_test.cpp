// `skylance validate`: the real content folder is clean with every engine and game component
// known, and a broken copy of it is rejected with each error listed where it is.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/validate.h"
#include "engine/content/content_check.h"
#include "engine/core/registry.h"
#include "engine/world/engine_components.h"
#include "game/register_game.h"

namespace {

namespace fs = std::filesystem;

sky::ComponentRegistry full_registry() {
  sky::ComponentRegistry r;
  sky::register_engine_components(r);
  skylance::register_game_components(r);
  return r;
}

// Binary mode keeps the bytes as they are on disk, so edit writes back the rest of the file
// unchanged and place_of counts true columns.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the first `from` in the file; fails the test when it is not there.
void edit(const fs::path& p, const std::string& from, const std::string& to) {
  std::string text = read(p);
  const size_t at = text.find(from);
  // ASSERT_NE returns from edit only, which is why edit returns void; the calling test is marked
  // failed but runs on.
  ASSERT_NE(at, std::string::npos) << from << " not in " << p;
  text.replace(at, from.size(), to);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // validator reads it.
  std::ofstream(p, std::ios::binary) << text;
}

TEST(Validate, TheRealContentIsClean) {
  std::ostringstream out;
  EXPECT_EQ(sky::validate_content_dir(SKYLANCE_CONTENT_DIR, full_registry(), out), 0) << out.str();
  EXPECT_NE(out.str().find("no errors"), std::string::npos) << out.str();
  const sky::ContentCheck c = sky::check_content(SKYLANCE_CONTENT_DIR, full_registry());
  // A folder in which no scene was found could also pass without errors, so at least one must have
  // been checked.
  EXPECT_GE(c.scenes, 1);
  std::ostringstream with_sounds;
  // The application's check covers the engine's and adds the sound recipes, so the real content
  // has to pass both.
  EXPECT_EQ(skylance_app::validate_content(SKYLANCE_CONTENT_DIR, with_sounds), 0)
      << with_sounds.str();
}

// Gives each test a private copy of the shipped content to break, so the edits never reach the
// real folder.
class BrokenContentCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test and process: ctest runs this fixture's tests side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("skylance-validate-" + std::to_string(getpid()) + "-" + info->name());
    // Clears what an earlier process with the same id may have left; fs::copy reports an error for
    // a file that already exists.
    fs::remove_all(dir);
    fs::copy(SKYLANCE_CONTENT_DIR, dir, fs::copy_options::recursive);
  }
  void TearDown() override {
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(BrokenContentCopy, EveryErrorIsListedWithItsPlaceAndTheRunFails) {
  const fs::path menu = dir / "scenes" / "MainMenu.json";
  edit(menu, "\"text\": \"SKYLANCE\"", "\"txt\": \"SKYLANCE\"");
  // The long match picks out the volume slider's binding, since a shorter one could hit another
  // reference to Settings first.
  edit(menu,
       "\"target\": \"/Canvas/Menu/Settings\", \"component\": \"Settings\", \"operation\": "
       "\"setvolume\"",
       "\"target\": \"/Canvas/Menu/Setings\", \"component\": \"Settings\", \"operation\": "
       "\"setvolume\"");
  edit(dir / "build.json", "\"name\": \"MainMenu\"", "\"name\": \"Menu\"");

  std::ostringstream out;
  // The result is a status, not a count: three errors still give 1.
  EXPECT_EQ(sky::validate_content_dir(dir, full_registry(), out), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find(menu.string() + ":"), std::string::npos) << text;
  EXPECT_NE(text.find(": unknown field 'txt' of Label (did you mean 'text'?)\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(": dangling reference '/Canvas/Menu/Setings' in field "
                      "'on_value_changed[0].target' of Slider: no object 'Setings' under "
                      "'/Canvas/Menu' (did you mean 'Settings'?)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find((dir / "build.json").string() +
                      ":5:15: build index 0 is 'Menu'; it must be the scene 'MainMenu'\n"),
            std::string::npos)
      << text;
  // The exact total shows that the three edits cause one error each, with no follow-on errors.
  EXPECT_NE(text.find("): 3 errors\n"), std::string::npos) << text;
}

TEST_F(BrokenContentCopy, HostileFilesAreReportedWithoutHangingOrCrashing) {
  // Arrays nested far past the limit under an unknown key, and includes of a pipe and a device.
  const fs::path deep = dir / "scenes" / "Deep.json";
  // The first '[' is at column 25, inside the outer object, which is level 1. The 256th is at
  // column 25 + 255 = 280 and opens level 257, the place expected below.
  std::ofstream(deep) << "{\"objects\": [], \"junk\": " << std::string(100000, '[')
                      << std::string(100000, ']') << "}";
  const fs::path pipe = dir / "scenes" / "pipe.json";
  // Opening a pipe for reading blocks until something writes to it, so the validator has to look
  // at the file's type first. /dev/zero would never come to an end.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const fs::path odd = dir / "scenes" / "Odd.json";
  std::ofstream(odd) << "{\"include\": [\"pipe.json\", \"/dev/zero\"]}";

  std::ostringstream out;
  EXPECT_EQ(sky::validate_content_dir(dir, full_registry(), out), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find(deep.string() + ":1:280: arrays and objects nest deeper than 256 levels"),
            std::string::npos)
      << text;
  // A relative include is resolved against the folder of the file that includes it, so the message
  // has the pipe's full path. Column 14 is the opening quote of its name.
  EXPECT_NE(text.find(odd.string() + ":1:14: included file '" + pipe.string() +
                      "' is not a regular file (a pipe)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(odd.string() + ":1:27: included file '/dev/zero' is not a regular file (a "
                                     "device)\n"),
            std::string::npos)
      << text;
  // One error for the nesting and one for each include; pipe.json, though it lies in the scenes
  // folder, adds none of its own.
  EXPECT_NE(text.find("): 3 errors\n"), std::string::npos) << text;
}

// "line:col" of the first `needle` in the file, 1-based, as validate counts them.
std::string place_of(const fs::path& p, const std::string& needle) {
  const std::string text = read(p);
  const size_t at = text.find(needle);
  // No message has "?" as its place, so a missing needle fails the caller's expectation.
  if (at == std::string::npos) return "?";
  const size_t line_start = text.rfind('\n', at) + 1;  // npos + 1 is 0
  const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
  return std::to_string(line) + ":" + std::to_string(at - line_start + 1);
}

TEST_F(BrokenContentCopy, AClipNoRecipeMakesIsAnErrorNamingTheFileAndTheCue) {
  const fs::path cues = dir / "templates" / "audio.json";
  edit(cues, "\"clip\": \"sfx/coin.wav\"", "\"clip\": \"sfx/coins.wav\"");
  const fs::path practice = dir / "scenes" / "Practice.json";
  edit(practice, "\"type\": \"AudioSource\", \"clip\": \"sfx/player_shot.wav\"",
       "\"type\": \"AudioSource\", \"clip\": \"shot.wav\"");

  std::ostringstream engine_only;
  // Both edits leave valid JSON with a string in the clip field, so only the application's check
  // can object.
  EXPECT_EQ(sky::validate_content_dir(dir, full_registry(), engine_only), 0)
      << "the engine knows no recipes: " << engine_only.str();
  std::ostringstream out;
  EXPECT_EQ(skylance_app::validate_content(dir, out), 1);
  const std::string text = out.str();
  const struct {
    // The clip keeps its JSON quotes, so place_of finds the opening quote, and "shot.wav" can't
    // match the end of "sfx/player_shot.wav".
    fs::path file;
    std::string clip, cue;
  } expected[] = {{cues, "\"sfx/coins.wav\"", "CoinPickup"}, {practice, "\"shot.wav\"", "Ship"}};
  // The message has the clip without its JSON quotes: "shot.wav" with them is 10 characters, and
  // substr(1, 8) takes them off.
  for (const auto& e : expected)
    EXPECT_NE(text.find(e.file.string() + ":" + place_of(e.file, e.clip) + ": cue '" + e.cue +
                        "': no sound recipe makes the clip '" +
                        e.clip.substr(1, e.clip.size() - 2) + "'"),
              std::string::npos)
        << text;
  EXPECT_NE(text.find("): 2 errors\n"), std::string::npos) << text;
}

}  // namespace
