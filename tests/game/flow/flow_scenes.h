#pragma once
// A world with a build list like the game's: "MainMenu" at build index 0 and five missions after
// it, each a one-object scene in a temp folder, and the game's component types. Scenes load in
// lockstep: an asynchronous load shows progress 0, 0.3, 0.6, then 0.9 on consecutive frames.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../content_fixture.h"
#include "engine/content/scene_manager.h"
#include "engine/platform/headless_services.h"
#include "engine/testing/harness.h"

namespace skylance::flow_test {

class FlowScenes {
 public:
  static constexpr int kMissions = 5;

  // Loads build index `first_scene` at once when it is 0 or more.
  explicit FlowScenes(int first_scene = -1) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("skylance-flow-" + std::to_string(getpid()) + "-" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::string list = R"({"scenes": [{"name": "MainMenu", "file": "MainMenu.json"})";
    scene("MainMenu");
    for (int i = 1; i <= kMissions; ++i) {
      const std::string name = "Mission" + std::to_string(i);
      scene(name);
      list += R"(, {"name": ")" + name + R"(", "file": ")" + name + R"(.json"})";
    }
    std::ofstream(dir_ / "build.json") << list << "]}";

    // Adverts are ready at once and play for a fifth of a second.
    sky::Settings settings;
    settings.adverts.game_id = "flow-test";
    settings.adverts.ready_delay = 0.0f;
    settings.adverts.length = 0.2f;
    services = std::make_unique<sky::HeadlessServices>(
        sky::provide_headless_services(h.world(), settings));
    sky::ComponentRegistry registry = content_test::game_registry();
    std::vector<sky::ContentError> errors;
    std::vector<sky::BuildEntry> entries = sky::read_build_list(dir_, errors);
    h.world().set_scenes(
        std::make_unique<sky::SceneManager>(h.world(), std::move(registry), std::move(entries)));
    if (first_scene >= 0) scenes().load(first_scene);
  }
  ~FlowScenes() { std::filesystem::remove_all(dir_); }

  sky::SceneManager& scenes() { return h.world().scenes(); }
  int active() { return scenes().active_build_index(); }

  sky::Harness h;
  std::unique_ptr<sky::HeadlessServices> services;

 private:
  // Each scene holds one object named after it, so a test can tell which one runs.
  void scene(const std::string& name) {
    std::ofstream(dir_ / (name + ".json")) << R"({"objects": [{"name": ")" << name << R"("}]})";
  }
  std::filesystem::path dir_;
};

}  // namespace skylance::flow_test
