#include "app/runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/scene_manager.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/headless_services.h"
#include "engine/store/pref_store.h"
#include "game/register_game.h"

namespace skylance_app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

std::string listed_names(const sky::SceneManager& scenes) {
  std::string out;
  for (const sky::BuildEntry& e : scenes.build_list()) out += (out.empty() ? "" : ", ") + e.name;
  return out.empty() ? "none" : out;
}

// Loads the first scene as --scene asks. Returns the exit status when it cannot.
std::optional<int> load_first_scene(const RunOptions& o, sky::SceneManager& scenes,
                                    std::ostream& err) {
  const std::string build_file = (o.content_dir / "build.json").string();
  bool loaded = false;
  if (o.scene.empty()) {
    if (scenes.build_list().empty()) {
      err << "skylance run: " << build_file << " lists no scene\n";
      return kRunContentError;
    }
    loaded = scenes.load(0);
  } else if (scenes.build_index_of(o.scene) >= 0) {
    loaded = scenes.load(o.scene);
  } else if (all_digits(o.scene)) {
    const size_t count = scenes.build_list().size();
    if (o.scene.size() > 9 || std::stoul(o.scene) >= count) {
      err << "skylance run: --scene: no build index " << o.scene << " in " << build_file << " ("
          << count << " scenes)\n";
      return kRunBadArgument;
    }
    loaded = scenes.load(std::stoi(o.scene));
  } else if (o.scene.ends_with(".json") || std::filesystem::exists(o.scene)) {
    if (!std::filesystem::is_regular_file(o.scene)) {
      err << "skylance run: --scene: no scene file '" << o.scene << "'\n";
      return kRunBadArgument;
    }
    loaded = scenes.load_file(o.scene);
  } else {
    err << "skylance run: --scene: no scene named '" << o.scene << "' in " << build_file
        << " (listed: " << listed_names(scenes) << ")\n";
    return kRunBadArgument;
  }
  if (!loaded) {
    err << "skylance run: the first scene could not be loaded\n";
    return kRunContentError;
  }
  return std::nullopt;
}

}  // namespace

int run_scene(const RunOptions& o, std::ostream& out, std::ostream& err) {
  RunReport report;  // before the world: its log sink counts into the report to the end
  sky::World world({.seed = o.seed});
  world.log().add_sink([&](const sky::LogLine& line) {
    if (line.level == sky::LogLevel::info) return;
    (line.level == sky::LogLevel::warning ? report.warnings : report.errors) += 1;
    err << "[" << sky::log_level_name(line.level) << "] " << line.text << "\n";
  });

  std::vector<sky::ContentError> list_errors;
  std::vector<sky::BuildEntry> build_list = sky::read_build_list(o.content_dir, list_errors);
  if (!list_errors.empty()) {
    err << sky::join_errors(list_errors) << "\nskylance run: the build list is broken\n";
    return kRunContentError;
  }
  if (!o.save.empty()) world.set_store(sky::PrefStore::open(o.save, world.log()));
  sky::HeadlessServices services = sky::provide_headless_services(
      world, sky::load_settings((o.content_dir / "settings.json").string(), world.log()));

  sky::ComponentRegistry registry;
  sky::register_engine_components(registry);
  skylance::register_game_components(registry);
  // Lockstep loading: the same seed and content tick the same frames every run.
  world.set_scenes(
      std::make_unique<sky::SceneManager>(world, std::move(registry), std::move(build_list)));
  sky::SceneManager& scenes = world.scenes();
  if (std::optional<int> status = load_first_scene(o, scenes, err)) return *status;
  report.first_scene = scenes.active_scene_name();
  report.first_build_index = scenes.active_build_index();
  report.seed = o.seed;
  world.store().clear_changed();

  const int64_t frames = static_cast<int64_t>(std::ceil(o.seconds / kFrameSeconds - 1e-6));
  int activations = scenes.activations();
  const auto start = std::chrono::steady_clock::now();
  while (report.frames < frames && !services.display.quit_requested()) {
    world.tick(kFrameSeconds);
    ++report.frames;
    if (scenes.activations() != activations) {
      activations = scenes.activations();
      report.scenes_loaded.push_back(scenes.active_scene_name());
    }
  }
  report.wall_time =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.quit = services.display.quit_requested();
  report.last_scene = scenes.active_scene_name();
  report.last_build_index = scenes.active_build_index();
  report.game_time = world.time().game_clock;
  report.objects = world.object_count();
  report.state_hash = world.state_hash();
  report.changed_keys = world.store().changed_keys();
  print_report(report, o.json, out);
  return kRunOk;
}

void print_report(const RunReport& r, bool json, std::ostream& out) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.state_hash));
  if (json) {
    nlohmann::json j = {{"scene", r.first_scene},
                        {"build_index", r.first_build_index},
                        {"scenes_loaded", r.scenes_loaded},
                        {"last_scene", r.last_scene},
                        {"last_build_index", r.last_build_index},
                        {"seed", r.seed},
                        {"quit", r.quit},
                        {"frames", r.frames},
                        {"game_time", r.game_time},
                        {"wall_time", r.wall_time},
                        {"objects", r.objects},
                        {"warnings", r.warnings},
                        {"errors", r.errors},
                        {"state_hash", hash},
                        {"changed_keys", r.changed_keys}};
    out << j.dump(2) << "\n";
    return;
  }
  auto scene = [](const std::string& name, int index) {
    return "'" + name + "'" + (index >= 0 ? " (build index " + std::to_string(index) + ")" : "");
  };
  char times[96];
  std::snprintf(times, sizeof times, "game time: %.2f s\nwall time: %.3f s\n", r.game_time,
                r.wall_time);
  out << "scene: " << scene(r.first_scene, r.first_build_index) << "\n";
  if (!r.scenes_loaded.empty()) {
    out << "scenes loaded:";
    for (const std::string& s : r.scenes_loaded) out << " " << s;
    out << "\nlast scene: " << scene(r.last_scene, r.last_build_index) << "\n";
  }
  out << "seed: " << r.seed << "\n";
  out << "outcome: " << (r.quit ? "quit" : "time up") << "\n";
  out << "frames: " << r.frames << "\n" << times;
  out << "objects: " << r.objects << "\n";
  out << "log: " << r.warnings << " warnings, " << r.errors << " errors\n";
  out << "changed keys:";
  if (r.changed_keys.empty()) out << " none";
  for (const std::string& k : r.changed_keys) out << " " << k;
  out << "\nstate hash: " << hash << "\n";
}

}  // namespace skylance_app
