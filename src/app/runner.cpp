// `skylance run`, as a story: set the world up, check everything the run will need (build list,
// first scene, input file), set a fresh save up for a mission, load the first scene, tick until
// a stop, then report.

#include "app/runner.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "app/autopilot.h"
#include "app/mission_watch.h"
#include "app/run_hash.h"
#include "app/run_report.h"
#include "app/save_setup.h"
#include "app/scene_choice.h"
#include "engine/content/scene_manager.h"
#include "engine/platform/headless_services.h"
#include "engine/platform/script_player.h"
#include "engine/store/pref_store.h"
#include "engine/world/world.h"
#include "game/player/SimpleTouchPad.h"

namespace skylance_app {

namespace {

// Prints the log as --log and --quiet ask and counts its lines by level for the report.
void attach_log(sky::Log& log, const RunOptions& o, RunReport& report, std::ostream& err) {
  log.add_sink([&o, &report, &err](const sky::LogLine& line) {
    int& count = line.level == sky::LogLevel::info      ? report.info_lines
                 : line.level == sky::LogLevel::warning ? report.warning_lines
                                                        : report.error_lines;
    ++count;
    if (o.quiet || (line.level == sky::LogLevel::info && !o.log)) return;
    err << "[" << sky::log_level_name(line.level) << "] " << line.text << "\n";
  });
}

int64_t frame_limit(const RunOptions& o) {
  if (o.frames) return *o.frames;
  const double seconds = o.seconds.value_or(kDefaultRunSeconds);
  return static_cast<int64_t>(std::ceil(seconds / o.frame_time - 1e-6));
}

// A run that stopped before it ticked: no report to print.
RunResult stopped(int status) {
  RunResult r;
  r.status = status;
  return r;
}

bool outcome_stops(Until until, Outcome outcome) {
  switch (until) {
    case Until::end:
      return outcome != Outcome::running;
    case Until::completed:
      return outcome == Outcome::completed;
    case Until::failed:
      return outcome == Outcome::failed;
    case Until::never:
      return false;
  }
  return false;
}

// Ticks until the time is up, the application quits, the input fails or the mission ends as
// --until asks; fills the report's frames, scenes loaded, reason to stop and mission figures.
int tick_until_stop(const RunOptions& o, sky::World& world, sky::HeadlessServices& services,
                    sky::ScriptPlayer* player, Autopilot* pilot, const TickWatcher& watcher,
                    RunReport& report, std::ostream& err) {
  sky::SceneManager& scenes = world.scenes();
  MissionWatch watch;
  const int64_t limit = frame_limit(o);
  int activations = scenes.activations();
  for (;;) {
    if (report.frames >= limit) {
      report.ended_by = "time limit";
      break;
    }
    if (services.display.quit_requested()) {
      report.ended_by = "quit";
      break;
    }
    const int script_loads = player ? player->loads() : 0;
    if (player) player->play_until(report.run_time());
    if (pilot) pilot->before_tick();
    world.tick(static_cast<float>(o.frame_time));
    ++report.frames;
    if (watcher) watcher(world, report.frames);
    const bool changed = scenes.activations() != activations;
    if (changed) {
      activations = scenes.activations();
      report.scenes_loaded.push_back(scenes.active_scene_name());
    }
    watch.after_tick(world, changed);
    report.mission = watch.figures();
    if (player && player->failure()) {
      err << *player->failure() << "\nskylance run: the input stopped\n";
      report.ended_by = "input error";
      return kRunFailed;
    }
    // A load the script asks for itself starts the run afresh there; one that a clicked button
    // makes is the game's own scene change.
    const bool scripted_load = player && player->loads() != script_loads;
    if (changed && !scripted_load && o.until == Until::end) {
      report.ended_by = "scene change";
      break;
    }
    // The panel that shows the outcome gets one frame of its own, in which it awards and pays.
    if (watch.outcome_frame() >= 0 && world.time().frame > watch.outcome_frame() &&
        outcome_stops(o.until, watch.figures().outcome)) {
      report.ended_by = "outcome";
      break;
    }
  }
  return kRunOk;
}

}  // namespace

int run_scene(const RunOptions& o, std::ostream& out, std::ostream& err) {
  const RunResult result = play_run(o, err);
  if (result.played) print_report(result.report, o.json, out);
  return result.status;
}

RunResult play_run(const RunOptions& o, std::ostream& err, const TickWatcher& watcher) {
  RunResult result;
  // ---- The world and what it runs on ---------------------------------------------------------
  RunReport& report = result.report;  // before the world: its log sink counts into it to the end
  report.seed = o.seed;
  report.frame_time = o.frame_time;
  sky::World world({.seed = o.seed});
  attach_log(world.log(), o, report, err);

  const std::string build_file = (o.content_dir / "build.json").string();
  std::vector<sky::ContentError> list_errors;
  std::vector<sky::BuildEntry> build_list = sky::read_build_list(o.content_dir, list_errors);
  if (!list_errors.empty()) {
    err << sky::join_errors(list_errors) << "\nskylance run: the build list is broken\n";
    return stopped(kRunFailed);
  }
  if (!o.save.empty()) {
    world.set_store(sky::PrefStore::open(o.save, world.log()));
    // A store that fell back to memory would lose the run's progress while reporting success.
    if (!world.store().persistent()) {
      err << "skylance run: --save: the save file '" << o.save.string() << "' cannot be used\n";
      return stopped(kRunFailed);
    }
  }
  sky::HeadlessServices services = sky::provide_headless_services(
      world, sky::load_settings((o.content_dir / "settings.json").string(), world.log()));
  // Lockstep loading: the same seed and content tick the same frames every run.
  world.set_scenes(std::make_unique<sky::SceneManager>(
      world, game_registry(), build_list,
      sky::SceneManagerOptions{.loading_thread = !o.no_loading_thread}));
  sky::SceneManager& scenes = world.scenes();

  // ---- Everything the run names is checked before it starts ----------------------------------
  if (scenes.build_list().empty()) {
    err << "skylance run: " << build_file << " lists no scene\n";
    return stopped(kRunFailed);
  }
  const std::string first = o.scene.empty() ? "0" : o.scene;
  if (std::string wrong = check_scene(scenes, first, build_file); !wrong.empty()) {
    err << "skylance run: --scene: " << wrong << "\n";
    return stopped(kRunBadArgument);
  }
  std::unique_ptr<sky::ScriptPlayer> player;
  if (!o.input.empty()) {
    const sky::ScriptRules rules{
        services.settings.input.axes, services.settings.input.buttons,
        [&](const std::string& scene) { return check_scene(scenes, scene, build_file); }};
    std::vector<sky::ContentError> errors;
    std::optional<sky::InputScript> script = sky::read_input_script(o.input, rules, errors);
    if (!script) {
      err << sky::join_errors(errors) << "\nskylance run: the input file is refused\n";
      return stopped(kRunFailed);
    }
    player = std::make_unique<sky::ScriptPlayer>(
        world, services.input, services.adverts, std::move(*script),
        [&scenes](const std::string& scene) { return load_named_scene(scenes, scene); });
  }

  // ---- The save, then the first scene --------------------------------------------------------
  const StoreSnapshot save_before = snapshot(world.store());
  world.store().clear_changed();
  std::vector<sky::ContentError> setup_errors;
  report.save_setup = set_up_save_for(scenes, first, world.store(), setup_errors);
  if (!setup_errors.empty()) err << sky::join_errors(setup_errors) << "\n";
  if (!load_named_scene(scenes, first)) {
    err << "skylance run: the first scene could not be loaded\n";
    return stopped(kRunFailed);
  }
  report.first_scene = scenes.active_scene_name();
  report.first_build_index = scenes.active_build_index();

  // ---- The run -------------------------------------------------------------------------------
  // A mission (a scene with a flight pad) run without input is flown by the autopilot.
  std::unique_ptr<Autopilot> pilot;
  const bool mission = world.find_component<skylance::SimpleTouchPad>() != nullptr;
  if (o.autopilot || (mission && !player && !o.no_autopilot)) {
    pilot = std::make_unique<Autopilot>(world, AutopilotOptions{!o.decline_continue});
    report.autopilot = true;
  }
  const auto start = std::chrono::steady_clock::now();
  result.status =
      tick_until_stop(o, world, services, player.get(), pilot.get(), watcher, report, err);
  report.wall_time =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // ---- The report ----------------------------------------------------------------------------
  report.last_scene = scenes.active_scene_name();
  report.last_build_index = scenes.active_build_index();
  report.game_time = world.time().game_clock;
  report.objects = world.object_count();
  if (player) {
    report.has_input = true;
    report.input_played = player->played();
    report.input_steps = player->steps();
  }
  report.changed_keys = changed_since(save_before, world.store(), world.store().changed_keys());
  report.state_hash = run_state_hash(world);
  result.played = true;
  return result;
}

}  // namespace skylance_app
