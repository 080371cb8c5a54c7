/*
 * Opens a game session in a fixed order and then advances it tick by tick. Opening builds the
 * world, store, services and scene manager, checks the scene and script, prepares the save, loads
 * the first scene and last decides on an autopilot. Each tick lets the script player and the
 * autopilot act before the world moves, and the frame count gives the script its time.
 */
#include "host/game_session.h"

#include "app/autopilot.h"
#include "app/run_hash.h"
#include "app/save_setup.h"
#include "app/scene_choice.h"
#include "engine/content/scene_manager.h"
#include "engine/platform/script_player.h"
#include "engine/store/pref_store.h"
#include "game/player/SimpleTouchPad.h"

namespace skylance_host {

GameSession::~GameSession() {
  // An id of 0 means no pump was added. The player and pilot were built on the world and services,
  // so they are released while both still exist.
  if (world_ && input_pump_) world_->remove_pump(input_pump_);
  player_.reset();
  pilot_.reset();
}

std::unique_ptr<GameSession> GameSession::open(const GameOptions& o, std::ostream& err, int& status,
                                               const char* command, SessionHooks hooks) {
  const std::string me = std::string("skylance ") + command + ": ";
  // The constructor is private, so make_unique cannot reach it.
  auto session = std::unique_ptr<GameSession>(new GameSession());
  session->world_ =
      std::make_unique<sky::World>(sky::WorldOptions{.seed = o.seed, .screen_size = o.screen});
  sky::World& world = *session->world_;
  // The sink holds `err` by reference, so the stream must outlive the world's logging.
  world.log().add_sink([&err](const sky::LogLine& line) {
    if (line.level == sky::LogLevel::info) return;
    err << "[" << sky::log_level_name(line.level) << "] " << line.text << "\n";
  });
  // Set early so that each plain early return reports failure; only a refused scene name changes
  // it to kBadArgument.
  status = kFailed;

  // ---- The world and what it runs on ---------------------------------------------------------
  const std::string build_file = (o.content_dir / "build.json").string();
  std::vector<sky::ContentError> list_errors;
  std::vector<sky::BuildEntry> build_list = sky::read_build_list(o.content_dir, list_errors);
  if (!list_errors.empty()) {
    err << sky::join_errors(list_errors) << "\n" << me << "the build list is broken\n";
    return nullptr;
  }
  // A host's store wins over the options' save file, and only the file is checked for being
  // persistent.
  if (hooks.open_store) {
    world.set_store(hooks.open_store(world.log()));
  } else if (!o.save.empty()) {
    world.set_store(sky::PrefStore::open(o.save, world.log()));
    if (!world.store().persistent()) {
      err << me << "--save: the save file '" << o.save.string() << "' cannot be used\n";
      return nullptr;
    }
  }
  session->services_ = std::make_unique<sky::HeadlessServices>(sky::provide_headless_services(
      world, sky::load_settings((o.content_dir / "settings.json").string(), world.log())));
  sky::HeadlessServices& services = *session->services_;
  if (hooks.install_services) hooks.install_services(world, services);
  world.set_scenes(
      std::make_unique<sky::SceneManager>(world, skylance_app::game_registry(), build_list));
  sky::SceneManager& scenes = world.scenes();

  // ---- Everything the session names is checked before it starts ------------------------------
  if (scenes.build_list().empty()) {
    err << me << build_file << " lists no scene\n";
    return nullptr;
  }
  const std::string first = o.scene.empty() ? "0" : o.scene;
  if (std::string wrong = skylance_app::check_scene(scenes, first, build_file); !wrong.empty()) {
    err << me << wrong << "\n";
    status = kBadArgument;
    return nullptr;
  }
  // A script wins over the host's pump: with both given, the pump is not added and input_pump_
  // stays 0.
  if (!o.input.empty()) {
    const sky::ScriptRules rules{services.settings.input.axes, services.settings.input.buttons,
                                 [&](const std::string& scene) {
                                   return skylance_app::check_scene(scenes, scene, build_file);
                                 }};
    std::vector<sky::ContentError> errors;
    std::optional<sky::InputScript> script = sky::read_input_script(o.input, rules, errors);
    if (!script) {
      err << sky::join_errors(errors) << "\n" << me << "the input file is refused\n";
      return nullptr;
    }
    session->player_ = std::make_unique<sky::ScriptPlayer>(
        world, services.input, services.adverts, std::move(*script),
        [&scenes](const std::string& scene) {
          return skylance_app::load_named_scene(scenes, scene);
        });
  } else if (hooks.input_pump) {
    session->input_pump_ = world.add_pump(std::move(hooks.input_pump));
  }

  // ---- The save, then the first scene --------------------------------------------------------
  world.store().clear_changed();
  // Clearing comes before the save set-up, so it cannot wipe change marks left by the set-up's own
  // writes.
  std::vector<sky::ContentError> setup_errors;
  skylance_app::set_up_save_for(scenes, first, world.store(), setup_errors);
  // Set-up errors are reported but do not stop the session from opening.
  if (!setup_errors.empty()) err << sky::join_errors(setup_errors) << "\n";
  if (!skylance_app::load_named_scene(scenes, first)) {
    err << me << "the first scene could not be loaded\n";
    return nullptr;
  }
  // A mission is recognised by a component in the loaded scene, so this has to follow the load.
  const bool mission = world.find_component<skylance::SimpleTouchPad>() != nullptr;
  // A person in a window flies a mission themselves unless they ask the autopilot to.
  const bool person = session->input_pump_ != 0;
  // A script rules the autopilot out even when the options ask for it. Without one, a mission with
  // no pump gets it unasked, while a mission with a pump gets it only on request.
  if (!session->player_ && (o.autopilot || (mission && !person)))
    session->pilot_ = std::make_unique<skylance_app::Autopilot>(world);
  status = kOk;
  return session;
}

void GameSession::tick(double frame_seconds) {
  // The time is that of the tick's start: at 1/60 s, the first tick plays up to 0 and the 121st up
  // to 2 s. Multiplying avoids summed rounding but assumes the same frame_seconds on every call.
  if (player_) player_->play_until(static_cast<double>(frames_) * frame_seconds);
  if (pilot_) pilot_->before_tick();
  world_->tick(static_cast<float>(frame_seconds));
  ++frames_;
}

const std::optional<std::string>* GameSession::input_failure() const {
  return player_ && player_->failure() ? &player_->failure() : nullptr;
}

uint64_t GameSession::state_hash() {
  return skylance_app::run_state_hash(*world_);
}

}  // namespace skylance_host
