// The reset of all progress from the settings screen: every key goes, the main menu is loaded
// afresh and seeds the energy and the ship keys again, so the next mission's ship flies.

#include "game/settings/resetGame.h"
#include "../content_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/scene_manager.h"
#include "engine/core/registry.h"
#include "engine/testing/harness.h"
#include "game/core/PrefKeys.h"

namespace skylance {
namespace {

namespace fs = std::filesystem;

// The button's anchors run from corner to corner with no extra size, so it fills its parent and a
// press in the middle hits it. Falcon is authored as bought and Hornet as not bought, which is why
// only keys ending in 0 are expected after the reset. The energy of 125 and Falcon's speed of 20
// are the values the test looks for again.
constexpr const char* kMenu = R"({"objects": [
  {"name": "ResetButton", "components": [
    {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
    {"type": "Button", "on_click": [
      {"target": "/Reset", "component": "resetGame", "operation": "reset"}]}]},
  {"name": "Reset", "components": [{"type": "resetGame"}]},
  {"name": "Energy", "components": [{"type": "EnergyManager", "CurrentEnergy": 125}]},
  {"name": "Ships", "components": [{"type": "ShipSelection"}], "children": [
    {"name": "Falcon", "components": [{"type": "modelShip", "_Speed": 20, "_Damage": 30,
      "_Health": 1000, "_AbilityDuration": 5, "_index": 0, "_level": 1, "_Cost": 0,
      "_Bought": 1, "_maxlevel": 5, "Name": "Falcon"}]},
    {"name": "Hornet", "components": [{"type": "modelShip", "_Speed": 25, "_Damage": 40,
      "_Health": 1500, "_AbilityDuration": 6, "_index": 1, "_level": 1, "_Cost": 1200,
      "_Bought": 0, "_maxlevel": 5, "Name": "Hornet"}]}]}]})";

// The pad covers the left half of its parent. Both ships start in the scene with their own index,
// and the test expects only the one with index 0 to stay active once the saved selection is gone.
// The limits of 50 leave room for the flight past x = 5.
constexpr const char* kMission = R"({"objects": [
  {"name": "Pad", "components": [
    {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0.5, 1], "size": [0, 0]},
    {"type": "SimpleTouchPad", "smoothing": 1}]},
  {"name": "Ships", "components": [{"type": "ShipActiveManager"}], "children": [
    {"name": "Falcon", "tag": "PlayerPointer", "components": [{"type": "Rigidbody"},
      {"type": "PlayerController2", "rigidbody": "/Ships/Falcon", "index": 0,
       "XMIN": -50, "XMAX": 50, "ZMIN": -50, "ZMAX": 50}]},
    {"name": "Hornet", "tag": "PlayerPointer", "components": [{"type": "Rigidbody"},
      {"type": "PlayerController2", "rigidbody": "/Ships/Hornet", "index": 1,
       "XMIN": -50, "XMAX": 50, "ZMIN": -50, "ZMAX": 50}]}]}]})";

// A content folder with the main menu at build index 0 and one mission.
class GameDir {
 public:
  // The process id keeps test processes running at the same time apart, and the removal clears
  // what an earlier run may have left under the same id. The folders have to exist before the
  // writes, since an ofstream creates no directories. Two of these in one process would share a
  // folder.
  GameDir() {
    dir_ = fs::temp_directory_path() / ("skylance-reset-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    write("build.json", R"({"scenes": [{"name": "MainMenu", "file": "scenes/menu.json"},
                                       {"name": "Mission1", "file": "scenes/mission.json"}]})");
    write("scenes/menu.json", kMenu);
    write("scenes/mission.json", kMission);
  }
  ~GameDir() { fs::remove_all(dir_); }
  const fs::path& path() const { return dir_; }

 private:
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file is complete before anything reads it.
  void write(const std::string& rel, const char* text) const { std::ofstream(dir_ / rel) << text; }
  fs::path dir_;
};

TEST(resetGame, ClearsEverythingAndTheFreshMenuPreparesTheNextMission) {
  // Declared before the harness and so destroyed after it: the folder outlives the world that
  // loads scenes from it.
  GameDir dir;
  sky::Harness h(sky::WorldOptions{}, 0.02f);
  sky::World& w = h.world();
  sky::ComponentRegistry registry = content_test::game_registry();
  std::vector<sky::ContentError> errors;
  auto list = sky::read_build_list(dir.path(), errors);
  ASSERT_TRUE(errors.empty()) << sky::join_errors(errors);
  // The registry and the build list are moved into the manager and must not be used afterwards.
  w.set_scenes(std::make_unique<sky::SceneManager>(w, std::move(registry), std::move(list)));
  ASSERT_TRUE(w.scenes().load("MainMenu"));
  h.frames(2);

  // A player's progress: balances, energy below full, records, another ship equipped.
  sky::PrefStore& s = w.store();
  // The values differ from what a fresh menu gives, energy 80 against 125 and speed 36 against 20,
  // so a leftover cannot pass for a newly seeded key.
  write(s, Keys::Sparkz(), 5000.0f);
  write(s, Keys::Gems(), 40.0f);
  write(s, Keys::CurrentEnergy(), 80.0f);
  write(s, Keys::Stars(1), 3);
  write(s, Keys::MissionData(2), 1);
  write(s, Keys::HighScore(), 900.0f);
  write(s, Keys::FirstTime(), 1);
  write(s, Keys::NoAds(), 1);
  write(s, Keys::resolutionindex(), 2);
  write(s, Keys::ShipSelected(), 1);
  write(s, Keys::PlayerSpeed(0), 36.0f);
  write(s, Keys::PlayerSpeed(1), 31.0f);
  h.frames(1);
  ASSERT_EQ(read(s, Keys::CountingStarted()), 1);

  // The menu is the active scene both before and after the reset, so its name alone would not
  // prove a reload; the count of activations does.
  const int loads = w.scenes().activations();
  h.press(0, {960, 540});
  h.release(0, {960, 540});
  EXPECT_EQ(w.scenes().activations(), loads + 1);
  EXPECT_EQ(w.scenes().active_scene_name(), "MainMenu");
  // Reads 0 because the key is gone; the list of keys below confirms that it was removed and not
  // set to 0.
  EXPECT_EQ(read(s, Keys::Sparkz()), 0.0f);
  h.frames(1);

  // Only what the fresh menu seeds: a full energy and the first ship's catalogue keys.
  EXPECT_EQ(s.keys(), (std::vector<std::string>{"CountingStarted", "CurrentEnergy", "LastCount",
                                                "PlayerAbility0", "PlayerDamage0", "PlayerHealth0",
                                                "PlayerLevel0", "PlayerMaxLevel0", "PlayerSpeed0",
                                                "ShipBought0", "ShipCost0", "ShipName0"}));
  EXPECT_EQ(read(s, Keys::CurrentEnergy()), 125.0f);
  // Back to the catalogue's 20 from the upgraded 36.
  EXPECT_EQ(read(s, Keys::PlayerSpeed(0)), 20.0f);

  ASSERT_TRUE(w.scenes().load("Mission1"));
  h.frames(1);
  sky::Object* falcon = w.find("Ships/Falcon");
  ASSERT_NE(falcon, nullptr);
  EXPECT_TRUE(falcon->active());
  EXPECT_FALSE(w.find("Ships/Hornet")->active());
  h.press(1, {400, 500});
  // The finger moves 200 to the right and is not released, so the pad stays held through the 25
  // frames that follow.
  h.drag(1, {600, 500});
  h.frames(25);
  EXPECT_GT(falcon->position().x, 5.0f);
}

TEST(resetGame, WithoutAMenuToLoadTheStoreIsStillCleared) {
  sky::Harness h;
  write(h.world().store(), Keys::Sparkz(), 10.0f);
  auto& reset = h.create("Reset").add<resetGame>();
  // Called directly, with no button and no frame before it. The store must end up empty even
  // though the load fails, so clearing may not depend on the load's success.
  reset.reset();  // no build list here: the load is refused with a logged error
  EXPECT_TRUE(h.world().store().keys().empty());
  EXPECT_TRUE(
      h.log().contains(sky::LogLevel::error, "no scene named 'MainMenu' in the build list"));
}

}  // namespace
}  // namespace skylance
