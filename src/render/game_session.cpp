/*
 * Builds a world in a fixed order: log sink, build list, save store, services, scene manager,
 * first scene. The sink goes in early so that warnings from the later steps reach err, and the
 * scene manager must be installed before load_first_scene uses it. A broken build list or a failed
 * first scene sets status and returns null, which destroys the half-built session.
 */
#include "render/game_session.h"

#include "engine/content/scene_manager.h"
#include "engine/core/registry.h"
#include "engine/store/pref_store.h"
#include "game/register_game.h"

namespace skylance_render {

namespace {

bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Loads the first scene as the command line names it; the exit status when it cannot.
int load_first_scene(const std::string& scene, sky::SceneManager& scenes,
                     const std::filesystem::path& build_file, std::ostream& err,
                     const char* command) {
  bool loaded = false;
  // The order of the tests decides: a listed scene named "2" wins over build index 2, and a number
  // past the end of the list is an error even if a file has that name.
  if (scene.empty()) {
    if (scenes.build_list().empty()) {
      err << "skylance " << command << ": " << build_file.string() << " lists no scene\n";
      return kFailed;
    }
    loaded = scenes.load(0);
  } else if (scenes.build_index_of(scene) >= 0) {
    loaded = scenes.load(scene);
  } else if (all_digits(scene)) {
    const size_t count = scenes.build_list().size();
    // Nine digits at most (999999999) fit a 32-bit int, so neither stoul nor the stoi below can
    // overflow and throw; the length has to be tested first.
    if (scene.size() > 9 || std::stoul(scene) >= count) {
      err << "skylance " << command << ": no build index " << scene << " in " << build_file.string()
          << " (" << count << " scenes)\n";
      return kBadArgument;
    }
    loaded = scenes.load(std::stoi(scene));
  } else if (std::filesystem::is_regular_file(scene)) {
    loaded = scenes.load_file(scene);
  } else {
    std::string names;
    for (const sky::BuildEntry& e : scenes.build_list())
      names += (names.empty() ? "" : ", ") + e.name;
    err << "skylance " << command << ": no scene named '" << scene << "' in " << build_file.string()
        << " and no such scene file (listed: " << names << ")\n";
    return kBadArgument;
  }
  // A scene that was found but did not load is kFailed; one that matches nothing has already
  // returned kBadArgument.
  if (!loaded) {
    err << "skylance " << command << ": the scene '" << (scene.empty() ? "0" : scene)
        << "' could not be loaded\n";
    return kFailed;
  }
  return kOk;
}

}  // namespace

std::unique_ptr<GameSession> GameSession::open(const GameOptions& o, std::ostream& err, int& status,
                                               const char* command) {
  auto session = std::unique_ptr<GameSession>(new GameSession());
  session->options_ = o;
  session->world_ =
      std::make_unique<sky::World>(sky::WorldOptions{.seed = o.seed, .screen_size = o.screen});
  sky::World& world = *session->world_;
  // The sink keeps a reference to err, so the stream must outlive the world's logging.
  world.log().add_sink([&err](const sky::LogLine& line) {
    if (line.level == sky::LogLevel::info) return;
    err << "[" << sky::log_level_name(line.level) << "] " << line.text << "\n";
  });

  std::vector<sky::ContentError> list_errors;
  std::vector<sky::BuildEntry> build_list = sky::read_build_list(o.content_dir, list_errors);
  if (!list_errors.empty()) {
    err << sky::join_errors(list_errors) << "\nskylance " << command
        << ": the build list is broken\n";
    status = kFailed;
    return nullptr;
  }
  // The store is replaced before the services and the first scene are set up, so both start with
  // the save file in place.
  if (!o.save.empty()) world.set_store(sky::PrefStore::open(o.save, world.log()));
  session->services_ = std::make_unique<sky::HeadlessServices>(sky::provide_headless_services(
      world, sky::load_settings((o.content_dir / "settings.json").string(), world.log())));

  sky::ComponentRegistry registry;
  sky::register_engine_components(registry);
  skylance::register_game_components(registry);
  // The registry and build list are moved from here; afterwards the list is reached through
  // world.scenes().
  world.set_scenes(
      std::make_unique<sky::SceneManager>(world, std::move(registry), std::move(build_list)));
  status = load_first_scene(o.scene, world.scenes(), o.content_dir / "build.json", err, command);
  if (status != kOk) return nullptr;
  // Resets what the store counts as changed during setup, before the caller gets the session.
  world.store().clear_changed();
  return session;
}

}  // namespace skylance_render
