// The game's own content, loaded the way the game loads it: every scene of the build list plays
// for a few seconds with nothing in the log, and each campaign mission plays as a player sees it:
// the equipped ship flies and fires in a band that advances with the camera, enemies arrive and
// fall to its shots, and the mission's end (the gate, or the boss in the last mission) shows the
// completion panel, records the stars and opens the next mission.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "engine/content/scene_manager.h"
#include "engine/platform/headless_services.h"
#include "engine/store/pref_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/world.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/economy/EquippedShip.h"
#include "game/economy/ShipSelection.h"
#include "game/enemies/MainBossParts.h"
#include "game/flow/LevelComplete.h"
#include "game/flow/pausemenu.h"
#include "game/player/PlayerController2.h"
#include "game/player/PlayerHP.h"
#include "player/ship_scene.h"

namespace skylance {
namespace {

constexpr int kMissions = 5;

// A world with the headless platform and the game's build list, as `skylance run` makes it.
class Game {
 public:
  explicit Game(uint64_t seed = 1) : h_(sky::WorldOptions{.seed = seed}) {
    ship_test::clear_ship_flags();
    sky::World& w = h_.world();
    const std::filesystem::path content = SKYLANCE_CONTENT_DIR;
    std::vector<sky::ContentError> errors;
    std::vector<sky::BuildEntry> list = sky::read_build_list(content, errors);
    EXPECT_TRUE(errors.empty()) << sky::join_errors(errors);
    scenes_ = static_cast<int>(list.size());
    services_ = std::make_unique<sky::HeadlessServices>(sky::provide_headless_services(
        w, sky::load_settings((content / "settings.json").string(), w.log())));
    w.set_scenes(
        std::make_unique<sky::SceneManager>(w, content_test::game_registry(), std::move(list)));
  }

  sky::Harness& h() { return h_; }
  sky::World& world() { return h_.world(); }
  int scene_count() const { return scenes_; }

  // The stats the ship screen writes for the catalogue's first ship, given to `ship`, and that
  // ship equipped.
  void equip(int ship) {
    sky::PrefStore& store = world().store();
    write(store, Keys::PlayerSpeed(ship), 20.0f);
    write(store, Keys::PlayerDamage(ship), 30.0f);
    write(store, Keys::PlayerHealth(ship), 1000.0f);
    write(store, Keys::PlayerAbility(ship), 5.0f);
    write(store, Keys::ShipSelected(), ship);
  }

  // Loads at the end of the first tick, as a button's load does.
  void load(int build_index) {
    ASSERT_TRUE(world().scenes().load(build_index));
    h_.frames(1);
    ASSERT_EQ(world().scenes().active_build_index(), build_index);
  }

  std::string log_problems() {
    std::string out;
    for (const sky::LogLine& line : h_.log().lines())
      if (line.level != sky::LogLevel::info) out += line.text + "\n";
    return out;
  }

  // A finger pressed and lifted on the middle of a widget, as a player taps it.
  void tap(const char* path) {
    const auto* rect = find(path).get<sky::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    const glm::vec2 at = rect->screen_rect().centre();
    h_.press(7, at);
    h_.release(7, at);
  }

  sky::Object& find(const char* path) {
    sky::Object* o = world().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

 private:
  sky::Harness h_;
  std::unique_ptr<sky::HeadlessServices> services_;
  int scenes_ = 0;
};

TEST(ContentScenes, EverySceneOfTheBuildListPlaysWithNothingInTheLog) {
  const int count = Game().scene_count();
  ASSERT_GE(count, 1 + kMissions);
  for (int index = 0; index < count; ++index) {
    SCOPED_TRACE("build index " + std::to_string(index));
    Game game;
    game.equip(0);
    game.load(index);
    game.h().seconds(5.0f);
    EXPECT_EQ(game.world().scenes().active_build_index(), index);
    EXPECT_EQ(game.log_problems(), "");
  }
}

// Each mission flies a different catalogue entry, so every ship object of the missions is used.
TEST(ContentScenes, EachMissionFliesTheEquippedShipAgainstArrivingEnemies) {
  for (int mission = 1; mission <= kMissions; ++mission) {
    SCOPED_TRACE("mission " + std::to_string(mission));
    const int ship = (mission - 1) % 3;
    Game game;
    game.equip(ship);
    game.load(mission);
    sky::World& w = game.world();
    sky::Object& camera = *w.find_with_tag("MainCamera");
    sky::Object& rear = game.find("BandRear");
    const float camera_z = camera.position().z;
    const float rear_z = rear.position().z;

    const std::vector<sky::Object*> flying = w.find_all_with_tag("PlayerPointer");
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->name(), "Ship" + std::to_string(ship));
    game.h().press(1, {1500, 540});  // fire held from here on
    game.h().press(0, {480, 540});
    game.h().drag(0, {580, 540});  // a second to the right and back to the middle
    game.h().seconds(1.0f);
    EXPECT_GT(flying[0]->position().x, 3.0f);
    game.h().drag(0, {380, 540});
    game.h().seconds(1.0f);
    game.h().release(0, {380, 540});
    game.h().seconds(14.0f);

    // The band's edges move each frame, the ship inside them each physics step.
    const float frame_lag = 0.2f;
    const glm::vec3 at = flying[0]->position();
    EXPECT_GE(at.z, rear.position().z - frame_lag);
    EXPECT_LE(at.z, game.find("BandFront").position().z + frame_lag);
    // The camera (and with it the spawners and the boundary) keeps pace with the band.
    EXPECT_GT(rear.position().z - rear_z, 60.0f);
    EXPECT_NEAR(camera.position().z - camera_z, rear.position().z - rear_z, 0.01f);

    const auto* controller = w.find_component<GameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_GT(controller->TotalKills, 0.0f);
    EXPECT_GT(controller->score, 0.0f);
    EXPECT_FALSE(w.find_all_with_tag("PlayerShot").empty());
    EXPECT_EQ(game.log_problems(), "");
  }
}

// The ship screen's models are the catalogue; a mission's ship list mirrors it entry for entry,
// each ship reading its stats (controller and hull) under its own index.
TEST(ContentScenes, EveryMissionHoldsOneShipPerCatalogueEntryInItsOrder) {
  Game menu;
  menu.load(0);
  const auto* catalogue = menu.world().find_component<ShipSelection>();
  ASSERT_NE(catalogue, nullptr);
  const size_t ships = catalogue->object().child_count();
  ASSERT_GE(ships, 3u);
  for (int mission = 1; mission <= kMissions; ++mission) {
    SCOPED_TRACE("mission " + std::to_string(mission));
    Game game;
    game.load(mission);
    const auto* holder = game.world().find_component<ShipActiveManager>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->object().child_count(), ships);
    for (size_t i = 0; i < ships; ++i) {
      const sky::Object& ship = *holder->object().child(i);
      const auto* controller = ship.get<PlayerController2>();
      ASSERT_NE(controller, nullptr) << ship.name();
      EXPECT_EQ(controller->index, static_cast<float>(i));
      const sky::Object* hull = ship.find_child("Hull");
      ASSERT_NE(hull, nullptr) << ship.name();
      EXPECT_EQ(hull->get<PlayerHP>()->index, static_cast<int>(i));
    }
  }
}

// The route's end is moved onto the ship (or, in the last mission, the boss is called up there
// and its parts destroyed): the waves stop, and a few seconds later the completion panel pays.
TEST(ContentScenes, EachMissionsEndShowsTheCompletionPanelAndOpensTheNextMission) {
  for (int mission = 1; mission <= kMissions; ++mission) {
    SCOPED_TRACE("mission " + std::to_string(mission));
    Game game;
    game.equip(0);
    game.load(mission);
    sky::World& w = game.world();
    game.h().seconds(1.0f);
    const glm::vec3 ship = w.find_with_tag("Player")->position();
    const bool boss = mission == kMissions;
    game.find(boss ? "BossGate" : "EndGate").set_position(ship);
    game.h().seconds(1.0f);
    EXPECT_FALSE(game.find("Rig/Spawners/Front").active());
    if (boss) {
      sky::Object* main_boss = w.find_with_tag("Boss");
      ASSERT_NE(main_boss, nullptr);
      EXPECT_EQ(w.find_all_with_tag("Boss").size(), 1u);
      game.h().seconds(3.0f);  // the parts open fire
      EXPECT_FALSE(w.find_all_with_tag("EnemyShot").empty());
      std::vector<BossPart*> parts;
      for (size_t i = 0; i < main_boss->child_count(); ++i) {
        sky::Object* part = main_boss->child(i);
        if (auto* p = part->get<MainBossParts>()) parts.push_back(p);
        if (auto* p = part->get<MainBossMainPart>()) parts.push_back(p);
      }
      EXPECT_EQ(parts.size(), 4u);
      for (BossPart* part : parts) part->_Destroy();
    }
    EXPECT_FALSE(game.find("Canvas/CompletePanel").active());
    game.h().seconds(boss ? 8.0f : 7.0f);

    EXPECT_TRUE(game.find("Canvas/CompletePanel").active());
    // The campaign's last mission opens its end screen over the results.
    if (boss) {
      EXPECT_TRUE(game.find("Canvas/CompletePanel/Ending").active());
    }
    sky::PrefStore& store = w.store();
    EXPECT_GE(read(store, Keys::Stars(mission)), 1);
    EXPECT_EQ(read(store, Keys::MissionData(mission + 1)), 1);
    EXPECT_GT(read(store, Keys::Sparkz()), 0.0f);
    EXPECT_EQ(game.log_problems(), "");
  }
}

// The panels' buttons, tapped where they are drawn: pause and resume; the continue question
// declined, then the failure panel's retry loading this mission again; the extra life taken; and
// the completion panel's doubled reward and the way on to the next mission.
TEST(ContentScenes, ThePanelsButtonsDoWhatTheySay) {
  for (int mission = 1; mission <= kMissions; ++mission) {
    SCOPED_TRACE("mission " + std::to_string(mission));
    Game game;
    game.equip(0);
    game.load(mission);
    sky::World& w = game.world();
    game.h().seconds(1.0f);

    game.tap("Canvas/PauseButton");
    EXPECT_TRUE(game.find("Canvas/PausePanel").active());
    EXPECT_EQ(w.time().time_scale, 0.0f);
    game.tap("Canvas/PausePanel/Resume");
    EXPECT_FALSE(game.find("Canvas/PausePanel").active());
    EXPECT_EQ(w.time().time_scale, 1.0f);

    auto* hull = w.find_component<PlayerHP>();
    ASSERT_NE(hull, nullptr);
    hull->TakeDamge(hull->currenthealth + 1.0f);
    game.h().frames(1);
    EXPECT_TRUE(game.find("Canvas/ContinuePanel").active());
    game.tap("Canvas/ContinuePanel/Decline");
    game.h().frames(3);
    EXPECT_TRUE(game.find("Canvas/GameOverPanel").active());
    game.tap("Canvas/GameOverPanel/Retry");
    game.h().seconds(1.0f);
    EXPECT_EQ(w.scenes().activations(), 2);
    EXPECT_EQ(w.scenes().active_build_index(), mission);
    EXPECT_EQ(game.log_problems(), "");
  }

  // The offers are the same in every mission; mission 1 stands for them. The extra life first:
  Game game;
  game.equip(0);
  game.load(1);
  sky::World& w = game.world();
  game.h().seconds(1.0f);
  auto* hull = w.find_component<PlayerHP>();
  ASSERT_NE(hull, nullptr);
  hull->TakeDamge(hull->currenthealth + 1.0f);
  game.h().frames(1);
  game.tap("Canvas/ContinuePanel/Watch");
  game.h().seconds(5.0f);  // the advert plays
  EXPECT_FALSE(game.find("Canvas/ContinuePanel").active());
  EXPECT_EQ(hull->currenthealth, hull->PlayerHitPoint);
  EXPECT_EQ(w.time().time_scale, 1.0f);

  // then, at the end of the route, the doubled reward and the next mission.
  game.find("EndGate").set_position(w.find_with_tag("Player")->position());
  game.h().seconds(8.0f);
  ASSERT_TRUE(game.find("Canvas/CompletePanel").active());
  const float paid = read(w.store(), Keys::Sparkz());
  EXPECT_GT(paid, 0.0f);
  game.tap("Canvas/CompletePanel/DoubleReward");
  game.h().seconds(5.0f);  // the advert plays
  EXPECT_EQ(read(w.store(), Keys::Sparkz()), 2.0f * paid);
  EXPECT_FALSE(game.find("Canvas/CompletePanel/DoubleReward").active());
  game.tap("Canvas/CompletePanel/Next");
  game.h().seconds(2.0f);
  EXPECT_EQ(w.scenes().active_build_index(), 2);
  EXPECT_EQ(game.log_problems(), "");
}

}  // namespace
}  // namespace skylance
